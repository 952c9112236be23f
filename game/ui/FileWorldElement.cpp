/*
 * Builds one row of the world list and fills it with a world's data. Create makes the widgets and
 * connects the two buttons before any world is known; Init then stores the file name and sets the
 * texts and picture. The buttons read the stored file when pressed, so Init must run before the
 * row can be used.
 */
#include "game/ui/FileWorldElement.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/MenuLayout.h"
#include "game/ui/UIParts.h"

namespace Qub {

FileWorldElement* FileWorldElement::Create(Engine::Transform* parent, std::function<void(const std::string&)> play,
                                           std::function<void(const std::string&)> edit) {
  Engine::RectTransform* root = Engine::RectTransform::Create("FileWorldElement", parent);
  root->sizeDelta = {kWidth, kHeight};
  auto* element = root->gameObject()->AddComponent<FileWorldElement>();
  // 12 less than the row's height and centred, which leaves a gap of 12 between neighbouring rows.
  UIParts::AddRectangle("Back", root->transform(), {0.5f, 0.5f}, {0, 0}, {kWidth, kHeight - 12}, {1, 1, 1, 0.06f});

  Engine::RectTransform* shot = Engine::RectTransform::Create("ScreenShot", root->transform());
  shot->Place({0, 0.5f}, {16, 0}, {224, 126});
  auto* image = shot->gameObject()->AddComponent<Engine::RawImage>();
  image->color = {0.2f, 0.22f, 0.26f, 1};
  image->raycastTarget = false;
  element->screenShot = image;

  const UIParts::LabelledButton name = UIParts::AddButton("Continue", root->transform(), {0, 0.5f}, {260, 22}, {700, 80}, "");
  name.label->SetFontSize(40);
  element->continueBtn = name.button;
  element->worldName = name.label;
  Engine::Text* date = MenuLayout::AddText(root->transform(), 0, {340, 44}, "", 28, Engine::TextAnchor::MiddleLeft);
  date->gameObject()->GetComponent<Engine::RectTransform>()->Place({0, 0.5f}, {262, -42}, {340, 44});
  element->accessTime = date;
  Engine::Text* bytes = MenuLayout::AddText(root->transform(), 0, {360, 44}, "", 28, Engine::TextAnchor::MiddleRight);
  bytes->gameObject()->GetComponent<Engine::RectTransform>()->Place({0, 0.5f}, {600, -42}, {360, 44});
  element->size = bytes;

  const UIParts::LabelledButton editButton = UIParts::AddButton("Edit", root->transform(), {1, 0.5f}, {-20, 0}, {240, 90}, "Edit");
  element->editBtn = editButton.button;

  const Engine::Handle<FileWorldElement> self(element);
  // Both callbacks are copied into the listeners, so the caller's objects need not outlive Create.
  // An empty one is skipped.
  name.button->onClick.AddListener([self, play] {
    if (FileWorldElement* e = self.Get(); e && play) play(e->file);
  });
  editButton.button->onClick.AddListener([self, edit] {
    if (FileWorldElement* e = self.Get(); e && edit) edit(e->file);
  });
  return element;
}

// Only the play button depends on the state; Edit stays enabled so that a damaged world can still
// be opened and deleted. Without a decodable screenshot the grey placeholder from Create remains.
void FileWorldElement::Init(const WorldList::Entry& entry) {
  file = entry.file;
  const bool playable = entry.state == WorldList::State::Ok;
  if (Engine::Text* t = worldName.Get()) t->SetText(entry.name);
  if (Engine::Button* b = continueBtn.Get()) b->SetInteractable(playable);
  std::string state;
  if (entry.state != WorldList::State::Ok) state = fmt::format("  ({})", WorldList::StateName(entry.state));
  if (Engine::Text* t = accessTime.Get()) t->SetText(entry.date + state);
  if (Engine::Text* t = size.Get()) t->SetText(BytesToReadableValue(static_cast<std::int64_t>(entry.bytes)));
  if (Engine::RawImage* image = screenShot.Get(); image && entry.screenshot) {
    if (auto texture = Engine::Texture2D::FromPNG(*entry.screenshot, entry.file)) {
      image->texture = std::move(texture);
      image->color = {1, 1, 1, 1};
    }
  }
}

// Takes the first unit whose next step up would fall below 1: 1536 / 1024 is 1.5, so bytes are
// passed over, and 1536 / 1048576 is below 1, giving "1.50 KB". A negative count stops at bytes,
// and 2^60 or more runs past the last suffix.
std::string FileWorldElement::BytesToReadableValue(std::int64_t number) {
  const auto value = static_cast<double>(number);
  for (std::size_t i = 0; i < suffixes.size(); ++i) {
    if (value / std::pow(1024.0, static_cast<double>(i + 1)) < 1) {
      // "n2" of an English culture: two decimals, a comma every three digits.
      std::string digits = fmt::format("{:.2f}", value / std::pow(1024.0, static_cast<double>(i)));
      const std::size_t point = digits.find('.');
      const std::size_t start = digits[0] == '-' ? 1 : 0;
      // Works leftwards from the point, so an inserted comma never shifts a position still to be
      // handled: "1023.00" has its point at 4 and gets a comma at 1. Starting after the sign keeps
      // "-100.00" from becoming "-,100.00".
      for (std::size_t at = point; at > start + 3; at -= 3) digits.insert(at - 3, ",");
      return digits + std::string(suffixes[i]);
    }
  }
  return std::to_string(number);
}

}  // namespace Qub
