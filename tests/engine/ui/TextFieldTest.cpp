/*
 * Checks a text field from focus to release: typing, caret moves, composition, the length limit
 * and giving the keyboard back. Clicks go through the event system, while typed text and keys
 * reach the field by calling HandleInput with the fixture's own input devices. The effects on
 * shared state are read from InputSystem::Main() and EventSystem::Main(), so two input systems are
 * in play. Listeners connected in SetUp log the callbacks for the tests to compare.
 */
#include "UITestSupport.h"

#include "engine/core/Destroy.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextField.h"

namespace Engine::UITesting {
namespace {

using ::testing::ElementsAre;

// A field spanning x 100 to 900 and y 100 to 160, with a child Text that shows its content, built
// after the base fixture has made the canvas.
class TextFieldTest : public UITest {
protected:
  void SetUp() override {
    UITest::SetUp();
    RectTransform* r = Box("Field", Root(), Rect(100, 100, 800, 60));
    field = r->gameObject()->AddComponent<TextField>();
    RectTransform* label = RectTransform::Create("Text", r->transform());
    label->Stretch(Vec4(10, 0, 10, 0));
    text = label->gameObject()->AddComponent<Text>();
    // Keeps the label out of pointer hits, so a press lands on the field's own image.
    text->raycastTarget = false;
    field->SetTextComponent(text);
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onSubmit.AddListener([this](const std::string& s) { submits.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
  }

  // One frame of typing and keys for the field.
  template <class Fn>
  void Type(Fn&& change) {
    input.BeginFrame();
    change(input.GetKeyboard());
    field->HandleInput(input);
  }
  // The release frame matters: without it a second Tap of the same key would find it already down
  // and make no new press.
  void Tap(Key key) {
    Type([&](Keyboard& k) { k.SetKey(key, true); });
    Type([&](Keyboard& k) { k.SetKey(key, false); });
  }

  TextField* field = nullptr;
  Text* text = nullptr;
  std::vector<std::string> changes, submits, ends;
};

TEST_F(TextFieldTest, APressFocusesTheFieldAndAsksForTextInputAPressElsewhereEndsTheEdit) {
  EXPECT_FALSE(field->IsFocused());
  Click(Vec2(300, 130));
  EXPECT_TRUE(field->IsFocused());
  EXPECT_EQ(EventSystem::Main().GetSelected(), field->gameObject());
  EXPECT_TRUE(InputSystem::Main().GetKeyboard().IsTextInputActive());
  EXPECT_TRUE(InputSystem::Main().IsKeyboardCaptured());  // typing does not walk the player
  Type([](Keyboard& k) { k.AddText("hi"); });
  Click(Vec2(1500, 900));
  EXPECT_FALSE(field->IsFocused());
  EXPECT_FALSE(InputSystem::Main().GetKeyboard().IsTextInputActive());
  EXPECT_FALSE(InputSystem::Main().IsKeyboardCaptured());
  EXPECT_THAT(ends, ElementsAre("hi"));
  // Unfocused, typing goes nowhere.
  Type([](Keyboard& k) { k.AddText("x"); });
  EXPECT_EQ(field->GetText(), "hi");
}

TEST_F(TextFieldTest, TypedTextOfAnyScriptIsEditedByCharacters) {
  field->Activate();
  // Text arrives composed by the platform (a layout's characters, an input method's commit).
  Type([](Keyboard& k) { k.AddText("give 方块"); });
  EXPECT_EQ(field->GetText(), "give 方块");
  Tap(Key::Backspace);  // one character, three bytes
  EXPECT_EQ(field->GetText(), "give 方");
  Tap(Key::LeftArrow);
  Tap(Key::LeftArrow);
  Type([](Keyboard& k) { k.AddText("ü"); });
  // The caret stood after 方; two steps left pass that character and the space, so ü lands right
  // behind the e.
  EXPECT_EQ(field->GetText(), "giveü 方");
  Tap(Key::Home);
  Tap(Key::Delete);
  EXPECT_EQ(field->GetText(), "iveü 方");
  Tap(Key::End);
  Type([](Keyboard& k) { k.AddText("\n\t<b>"); });  // one line, markup as typed
  EXPECT_EQ(field->GetText(), "iveü 方<b>");
  EXPECT_EQ(text->GetText(), "iveü 方<b>");
  // The caret counts bytes: here 12 for 9 characters, since ü takes two and 方 three.
  EXPECT_EQ(field->GetCaret(), field->GetText().size());

  // Held keys repeat.
  Type([](Keyboard& k) { k.SetKey(Key::Backspace, true); });
  Type([](Keyboard& k) { k.RepeatKey(Key::Backspace); });
  Type([](Keyboard& k) { k.RepeatKey(Key::Backspace); });
  // One press and two repeats delete the three characters typed last.
  EXPECT_EQ(field->GetText(), "iveü 方");
  EXPECT_EQ(changes.back(), "iveü 方");
}

TEST_F(TextFieldTest, CompositionShowsAtTheCaretUntilTheInputMethodCommits) {
  field->SetText("ab");
  field->Activate();
  Tap(Key::LeftArrow);
  Type([](Keyboard& k) { k.SetComposition("ni"); });
  EXPECT_EQ(text->GetText(), "anib");
  EXPECT_EQ(field->GetText(), "ab");
  Type([](Keyboard& k) {
    k.SetComposition("");
    k.AddText("你");
  });
  EXPECT_EQ(text->GetText(), "a你b");
  EXPECT_EQ(field->GetText(), "a你b");
}

TEST_F(TextFieldTest, TheLimitCountsCharactersAndEnterSubmitsEscapeEnds) {
  field->characterLimit = 4;
  field->SetText("abcdef");
  EXPECT_EQ(field->GetText(), "abcd");
  field->SetText("");
  field->Activate();
  Type([](Keyboard& k) { k.AddText("方块ab"); });
  Type([](Keyboard& k) { k.AddText("c"); });
  // Two characters of three bytes and two of one make four characters, though eight bytes, so the
  // limit is reached and the c is dropped.
  EXPECT_EQ(field->GetText(), "方块ab");
  Tap(Key::Enter);
  EXPECT_THAT(submits, ElementsAre("方块ab"));
  EXPECT_TRUE(field->IsFocused());
  Tap(Key::Escape);
  EXPECT_FALSE(field->IsFocused());
  EXPECT_THAT(ends, ElementsAre("方块ab"));

  field->readOnly = true;
  field->Activate();
  Type([](Keyboard& k) { k.AddText("x"); });
  Tap(Key::Backspace);
  EXPECT_EQ(field->GetText(), "方块ab");
}

TEST_F(TextFieldTest, AFocusedFieldThatGoesAwayGivesTheKeyboardBack) {
  field->Activate();
  ASSERT_TRUE(InputSystem::Main().IsKeyboardCaptured());
  // Deactivation has to release capture, text input and selection at once, with no frame run in
  // between.
  field->gameObject()->SetActive(false);
  EXPECT_FALSE(InputSystem::Main().IsKeyboardCaptured());
  EXPECT_FALSE(InputSystem::Main().GetKeyboard().IsTextInputActive());
  EXPECT_EQ(EventSystem::Main().GetSelected(), nullptr);
  field->gameObject()->SetActive(true);
  field->Activate();
  FrameLoop loop;
  Destroy(field->gameObject());
  // Destroy is carried out by the frame loop, so the release is checked after a frame has run.
  loop.RunFrame();
  EXPECT_FALSE(InputSystem::Main().IsKeyboardCaptured());
}

}  // namespace
}  // namespace Engine::UITesting
