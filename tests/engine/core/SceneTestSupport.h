#pragma once
// Shared by the scene tests: a component that writes its lifecycle calls to a journal, with
// optional hooks, and a fixture that starts every test from a fresh scene state.

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Engine::Testing {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
  using Hook = std::function<void(Recorder&)>;
  struct Hooks {
    Hook awake, onEnable, start, update, lateUpdate, onDisable, onDestroy;
  };

  Recorder(Journal& into, std::string name, Hooks given = {})
      : journal(into), label(std::move(name)), hooks(std::move(given)) {}

  // Records FixedUpdate too when set.
  bool recordFixed = false;
  int fixedUpdates = 0;

protected:
  void Awake() override { Note("Awake", hooks.awake); }
  void OnEnable() override { Note("OnEnable", hooks.onEnable); }
  void Start() override { Note("Start", hooks.start); }
  void FixedUpdate() override {
    ++fixedUpdates;
    if (recordFixed) journal.push_back(label + ".FixedUpdate");
  }
  void Update() override { Note("Update", hooks.update); }
  void LateUpdate() override { Note("LateUpdate", hooks.lateUpdate); }
  void OnDisable() override { Note("OnDisable", hooks.onDisable); }
  void OnDestroy() override { Note("OnDestroy", hooks.onDestroy); }

private:
  void Note(const char* what, const Hook& hook) {
    journal.push_back(label + "." + what);
    if (hook) hook(*this);
  }

  Journal& journal;
  std::string label;
  Hooks hooks;
};

class SceneTest : public ::testing::Test {
protected:
  void SetUp() override {
    SceneManager::Reset();
    Time::Reset();
  }
  void TearDown() override {
    SceneManager::Reset();
    Time::Reset();
  }
  // Takes what the journal holds so far, leaving it empty.
  Journal Take() {
    Journal out;
    out.swap(journal);
    return out;
  }

  Journal journal;
};

}  // namespace Engine::Testing
