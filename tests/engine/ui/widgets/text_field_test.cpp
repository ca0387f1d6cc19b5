#include "engine/ui/text_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/draw/font_library.h"
#include "engine/ui/text.h"
#include "tests/engine/ui/widgets/ui_fixture.h"

namespace engine {
namespace {

using test::At;
using test::Node;

// A field with its label and hint, and a button beside it; the text-input switch is recorded
// as a phone's keyboard would see it.
struct TextFieldTest : test::UiFixture {
    FontLibrary fonts;
    TextField* field = nullptr;
    Text* label = nullptr;
    Graphic* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> keyboard;

    TextFieldTest() {
        container.Bind<FontLibrary>(&fonts);
        container.Bind<UiInput>(&Input());
        Input().SetTextInputSwitch([this](bool on, const Rect& area) {
            keyboard.push_back(on ? "on " + std::to_string(static_cast<int>(area.y)) : "off");
        });
        Make(Node(
            "page", test::Stretch(), {},
            {Node("field", At(20, 100, 400, 72),
                  {{{"type", "TextField"}, {"label", "field/text"}, {"placeholder", "field/hint"}}},
                  {Node("text", test::Stretch(), {{{"type", "Text"}, {"raycastTarget", false}}}),
                   Node("hint", test::Stretch(),
                        {{{"type", "Text"}, {"text", "Search"}, {"raycastTarget", false}}})}),
             Node("other", At(20, 300, 200, 72), {{{"type", "Image"}}, {{"type", "Button"}}})}));
        field = Find("page/field").GetComponent<TextField>();
        label = Find("page/field/text").GetComponent<Text>();
        hint = Find("page/field/hint").GetComponent<Graphic>();
        field->onTextChanged.Add([this](const std::string& t) { changes.push_back(t); });
        Frames();
    }
    void Send(InputEventType type, std::string text = {}) {
        InputEvent e;
        e.type = type;
        e.text = std::move(text);
        Input().Push(e);
        Frames();
    }
};

// Typing, an input method's composition and backspace, as the label and the listeners see them.
TEST_F(TextFieldTest, EditsWhatIsTypedWhileFocused) {
    Send(InputEventType::TextInput, "lost");  // no focus yet: nobody types
    EXPECT_EQ(field->GetText(), "");
    Tap(Centre(Find("page/field")));
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(keyboard, (std::vector<std::string>{"on 100"}));

    Send(InputEventType::TextInput, "pingü");
    EXPECT_FALSE(hint->IsShown());
    // The composition shows in the label but is not yet text.
    Send(InputEventType::TextEditing, "in");
    EXPECT_EQ(label->GetText(), "pingüin");
    EXPECT_EQ(field->GetText(), "pingü");
    Send(InputEventType::Backspace);  // the input method's business while it composes
    EXPECT_EQ(field->GetText(), "pingü");
    Send(InputEventType::TextInput, "ino");
    EXPECT_EQ(label->GetText(), "pingüino");
    EXPECT_EQ(field->Composition(), "");
    // Backspace takes whole letters, never half of a multi-byte one.
    for (int i = 0; i < 4; ++i)
        Send(InputEventType::Backspace);
    EXPECT_EQ(field->GetText(), "ping");
    EXPECT_EQ(changes, (std::vector<std::string>{"pingü", "pingüino", "pingüin", "pingüi", "pingü",
                                                 "ping"}));
    for (int i = 0; i < 6; ++i)
        Send(InputEventType::Backspace);
    EXPECT_EQ(field->GetText(), "");
    EXPECT_TRUE(hint->IsShown());
}

// The focus ends with a press elsewhere, the enter key, or the field going away, and the
// keyboard goes with it each time.
TEST_F(TextFieldTest, TheFocusEndsOnAPressElsewhereEnterOrHiding) {
    Tap(Centre(Find("page/field")));
    Tap(Centre(Find("page/field")));  // a second tap keeps it
    Tap(Centre(Find("page/other")));
    EXPECT_FALSE(field->IsFocused());
    Tap(Centre(Find("page/field")));
    Send(InputEventType::TextEditing, "pending");
    Send(InputEventType::Enter);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(label->GetText(), "");  // an unfinished composition is dropped
    Tap(Centre(Find("page/field")));
    Find("page").SetActive(false);
    EXPECT_EQ(Input().FocusedText(), nullptr);
    EXPECT_EQ(keyboard,
              (std::vector<std::string>{"on 100", "off", "on 100", "off", "on 100", "off"}));
}

// What arrives is one line of text as written: control characters and broken bytes are dropped,
// markup is shown literally, and the length is capped.
TEST_F(TextFieldTest, KeepsOneLineOfWellFormedTextAsWritten) {
    field->SetText("a\nb\tc\x01 \xC3<link=\"x\">d</link>");
    EXPECT_EQ(field->GetText(), "abc <link=\"x\">d</link>");
    ASSERT_NE(label->Layout(), nullptr);
    EXPECT_EQ(label->Layout()->Text(), "abc <link=\"x\">d</link>");
    EXPECT_TRUE(label->Layout()->Links().empty());
    field->SetText(std::string(100, 'x'));
    EXPECT_EQ(field->GetText().size(), TextField::kMaxLength);
    Tap(Centre(Find("page/field")));
    Send(InputEventType::TextInput, "more");
    EXPECT_EQ(field->GetText().size(), TextField::kMaxLength);
}

}  // namespace
}  // namespace engine
