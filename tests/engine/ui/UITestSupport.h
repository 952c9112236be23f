#pragma once
// Shared by the UI tests: a fresh scene, input devices of the test's own and the main event
// system, a canvas, helpers that make elements, and a component that writes every pointer
// event it hears to a journal.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UITesting {

using Journal = std::vector<std::string>;

class PointerRecorder : public Component,
                        public IPointerDownHandler,
                        public IPointerUpHandler,
                        public IPointerClickHandler,
                        public IPointerEnterHandler,
                        public IPointerExitHandler {
public:
  PointerRecorder(Journal& into, std::string name) : journal(into), label(std::move(name)) {}
  void OnPointerDown(const PointerEvent& e) override { Note("Down", e); }
  void OnPointerUp(const PointerEvent& e) override { Note("Up", e); }
  void OnPointerClick(const PointerEvent& e) override { Note("Click", e); }
  void OnPointerEnter(const PointerEvent& e) override { Note("Enter", e); }
  void OnPointerExit(const PointerEvent& e) override { Note("Exit", e); }

protected:
  void Note(const char* what, const PointerEvent& e) {
    std::string who = e.pointerId == EventSystem::kMousePointerId ? "" : "#" + std::to_string(e.pointerId);
    journal.push_back(label + "." + what + who);
  }
  Journal& journal;
  std::string label;
};

// Hears drags as well.
class DragRecorder : public PointerRecorder, public IDragHandler {
public:
  using PointerRecorder::PointerRecorder;
  void OnBeginDrag(const PointerEvent& e) override { Note("BeginDrag", e); }
  void OnDrag(const PointerEvent& e) override { Note("Drag", e); }
  void OnEndDrag(const PointerEvent& e) override { Note("EndDrag", e); }
};

class UITest : public ::testing::Test {
protected:
  static constexpr Vec2 kScreen{1920, 1080};

  void SetUp() override {
    SceneManager::Reset();
    Time::Reset();
    EventSystem::Main().Reset();
    EventSystem::Main().SetMouseEnabled(true);
    canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
  }
  void TearDown() override {
    EventSystem::Main().Reset();
    InputSystem::Main().GetKeyboard().SetTextInputActive(false);
    InputSystem::Main().SetKeyboardCaptured(false);
    SceneManager::Reset();
    Time::Reset();
  }

  Transform* Root() { return canvas->transform(); }

  // An element pinned by its lower-left corner to the parent's lower-left corner, with a
  // plain image so pointers hit it.
  RectTransform* Box(const std::string& name, Transform* parent, Rect at) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->Place(Vec2(0, 0), Vec2(at.x, at.y), Vec2(at.width, at.height));
    r->gameObject()->AddComponent<Image>();
    return r;
  }

  // One frame of input: the closure changes the devices after the frame has begun, then the
  // event system routes it.
  template <class Fn>
  void Frame(Fn&& change) {
    input.BeginFrame();
    change(input);
    EventSystem::Main().Process(input, screen);
  }
  void Frame() {
    Frame([](InputSystem&) {});
  }
  void MouseTo(Vec2 at) {
    Frame([&](InputSystem& in) { in.GetMouse().SetPosition(at); });
  }
  void MouseLeft(bool down) {
    Frame([&](InputSystem& in) { in.GetMouse().SetButton(Engine::MouseButton::Left, down); });
  }
  void Click(Vec2 at) {
    MouseTo(at);
    MouseLeft(true);
    MouseLeft(false);
  }
  Journal Take() {
    Journal out;
    out.swap(journal);
    return out;
  }

  Canvas* canvas = nullptr;
  InputSystem input;
  Vec2 screen = kScreen;
  Journal journal;
};

}  // namespace Engine::UITesting
