/*
 * Builds and runs a console panel over the game, passing typed lines to the runner and showing the
 * output it is given. Create makes the object and its widgets; the field's events then lead to
 * Submit and Close, while Update looks at the keys. Submit echoes the line, sets answering and
 * hands the line to the runner; output comes back from outside through AddOutput, which logs it
 * while that flag is set. Update clears the flag once the runner is idle. Widgets are held by
 * handles and checked for null before use.
 */
#include "app/ConsoleOverlay.h"

#include <fmt/format.h>

#include "engine/console/ConsoleRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace Qub {

namespace {

constexpr int kCanvasOrder = 1000;  // over every screen of the game
constexpr float kLineHeight = 34;
constexpr float kFieldHeight = 56;
constexpr float kMargin = 12;

}  // namespace

ConsoleOverlay* ConsoleOverlay::Create(Engine::ConsoleRunner& runner) {
  Engine::GameObject* object = Engine::GameObject::Create("Console Overlay");
  Engine::SceneManager::DontDestroyOnLoad(object);
  object->AddComponent<Engine::Canvas>()->SetSortingOrder(kCanvasOrder);
  auto* overlay = object->AddComponent<ConsoleOverlay>(runner);
  overlay->Build();
  return overlay;
}

void ConsoleOverlay::Build() {
  using namespace Engine;
  // Ten lines, the field and three margins: 10 * 34 + 56 + 3 * 12 = 432.
  const float height = kShownLines * kLineHeight + kFieldHeight + 3 * kMargin;
  RectTransform* back = RectTransform::Create("Panel", transform());
  back->anchorMin = Vec2(0, 1);
  back->anchorMax = Vec2(1, 1);
  back->pivot = Vec2(0.5f, 1);
  back->sizeDelta = Vec2(0, height);
  // The panel catches pointers, so a click on the console is not also a dig.
  back->gameObject()->AddComponent<Image>()->color = Color(0, 0, 0, 0.72f);
  back->transform()->SetLocalScale(Vec3(0, 0, 0));
  panel = back;

  RectTransform* text = RectTransform::Create("Lines", back->transform());
  // The second inset, 56 + 2 * 12 = 80, keeps the lines clear of the field and its margins.
  text->Stretch(Vec4(kMargin, kFieldHeight + 2 * kMargin, kMargin, kMargin));
  auto* output = text->gameObject()->AddComponent<Text>();
  output->raycastTarget = false;
  output->SetFontSize(kLineHeight * 0.8f);
  output->SetAlignment(TextAnchor::LowerLeft);
  output->SetWrap(false);
  output->SetRichText(false);  // output shows exactly as printed
  output->color = Color(0.85f, 0.9f, 0.85f);
  lines = output;

  RectTransform* box = RectTransform::Create("Field", back->transform());
  box->anchorMin = Vec2(0, 0);
  box->anchorMax = Vec2(1, 0);
  box->pivot = Vec2(0.5f, 0);
  box->anchoredPosition = Vec2(0, kMargin);
  box->sizeDelta = Vec2(-2 * kMargin, kFieldHeight);
  box->gameObject()->AddComponent<Image>()->color = Color(0.18f, 0.18f, 0.2f, 0.95f);
  auto* input = box->gameObject()->AddComponent<TextField>();
  RectTransform* typed = RectTransform::Create("Text", box->transform());
  typed->Stretch(Vec4(14, 0, 14, 0));
  auto* typedText = typed->gameObject()->AddComponent<Text>();
  typedText->raycastTarget = false;
  typedText->SetFontSize(kFieldHeight * 0.6f);
  input->SetTextComponent(typedText);
  // The listeners hold a handle rather than this, and do nothing when it no longer yields an
  // overlay.
  const Handle<ConsoleOverlay> self(this);
  input->onSubmit.AddListener([self](const std::string& line) {
    if (ConsoleOverlay* o = self.Get()) o->Submit(line);
  });
  // The edit ends with Escape or a press elsewhere: the console closes with it.
  input->onEndEdit.AddListener([self](const std::string&) {
    if (ConsoleOverlay* o = self.Get()) o->Close();
  });
  field = input;
}

void ConsoleOverlay::AddOutput(std::string_view line) {
  if (answering) Engine::Log::Info(fmt::format("console: {}", line));
  shown.emplace_back(line);
  while (shown.size() > std::size_t(kShownLines)) shown.pop_front();
  std::string all;
  for (const std::string& l : shown) {
    if (!all.empty()) all += '\n';
    all += l;
  }
  if (Engine::Text* t = lines.Get()) t->SetText(std::move(all));
}

void ConsoleOverlay::Open() {
  if (open) return;
  open = true;
  if (Engine::RectTransform* p = panel.Get()) p->transform()->SetLocalScale(Engine::Vec3(1, 1, 1));
  // Recall starts past the newest line, so the first Up shows the last one typed.
  recall = history.size();
  if (Engine::TextField* f = field.Get()) {
    f->SetTextWithoutNotify("");
    f->Activate();
  }
}

void ConsoleOverlay::Close() {
  if (!open) return;
  // Cleared before Deactivate: if that raises onEndEdit, the nested Close returns at the check
  // above.
  open = false;
  if (Engine::RectTransform* p = panel.Get()) p->transform()->SetLocalScale(Engine::Vec3(0, 0, 0));
  if (Engine::TextField* f = field.Get()) f->Deactivate();
}

void ConsoleOverlay::Submit(std::string line) {
  Engine::TextField* f = field.Get();
  if (f) f->SetTextWithoutNotify("");
  if (line.find_first_not_of(' ') == std::string::npos) return;
  // A line equal to the one before it is not stored again, and past 50 the oldest goes.
  if (history.empty() || history.back() != line) history.push_back(line);
  if (history.size() > std::size_t(kHistory)) history.erase(history.begin());
  recall = history.size();
  Engine::Log::Info(fmt::format("console> {}", line));
  // The echo comes before answering is set, as AddOutput would log the text a second time while
  // the flag holds.
  AddOutput("> " + line);
  // Set before the runner's Submit, so output printed during that call is logged too.
  answering = true;
  runner.Submit(line, "console", false);
}

void ConsoleOverlay::Recall(int step) {
  Engine::TextField* f = field.Get();
  if (!f || history.empty()) return;
  // With two stored lines, recall starts at 2: Up gives 1, then 0 and stays there; Down climbs
  // back to 2, which empties the field.
  if (step < 0 && recall > 0) --recall;
  if (step > 0 && recall < history.size()) ++recall;
  f->SetTextWithoutNotify(recall < history.size() ? history[recall] : "");
}

void ConsoleOverlay::HandleKeys(const Engine::InputSystem& input) {
  const Engine::Keyboard& keyboard = input.GetKeyboard();
  if (!open) {
    // Another field being typed in keeps its keys; so does anything the keyboard is captured for.
    const bool opens = input.GetKey(Engine::Key::Slash).pressed || input.GetKey(Engine::Key::Backquote).pressed;
    if (opens && Engine::EventSystem::Main().GetSelected() == nullptr) Open();
    // Returning here keeps the arrows from touching the history in the frame that opens the
    // console.
    return;
  }
  if (keyboard.WasPressedOrRepeatedThisFrame(Engine::Key::UpArrow)) Recall(-1);
  if (keyboard.WasPressedOrRepeatedThisFrame(Engine::Key::DownArrow)) Recall(1);
}

void ConsoleOverlay::Update() {
  if (answering && runner.IsIdle()) answering = false;
  HandleKeys(Engine::InputSystem::Main());
}

}  // namespace Qub
