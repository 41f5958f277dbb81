/*
 * Checks sliders, input fields and paged views by driving them with simulated pointer, key and
 * text input and by calling their setters. A case struct per control builds its widget tree, wires
 * the parts together and records callbacks in vectors or counters. The tests compare those records
 * with the exact expected sequence, so a missing, repeated or extra notification fails as surely
 * as a wrong value.
 */
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/PagedView.h"
#include "engine/ui/Slider.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

using engine::Vec2;
using uitest::UiFixture;

struct SliderCase : UiFixture
{
    engine::Slider* slider = nullptr;
    engine::Image* fill = nullptr;
    engine::GameObject* handle = nullptr;
    std::vector<float> changes;

    // Fill and handle are children of the slider object, so their positions are relative to its
    // centre. The callback captures this, so a case must stay where it was constructed.
    SliderCase()
    {
        // 400 px wide, from canvas x -200 to 200.
        engine::GameObject* object = widget("Volume", {0.0f, 0.0f}, {400.0f, 40.0f});
        slider = object->addComponent<engine::Slider>();
        engine::GameObject* bar = widget("Fill", {0.0f, 0.0f}, {400.0f, 40.0f}, object);
        fill = bar->addComponent<engine::Image>();
        fill->fill = engine::Image::Fill::Horizontal;
        // Keeps the fill, which covers the whole slider, from taking the pointer in its place.
        fill->raycastTarget = false;
        handle = widget("Handle", {0.0f, 0.0f}, {40.0f, 40.0f}, object);
        slider->fillImage = fill;
        slider->handle = handle;
        slider->onValueChanged = [this](float v) { changes.push_back(v); };
    }
};

// With a range up to 10, 3.4 rounds to 3, 42 clamps to 10 and -5 clamps to 0, which gives the
// three recorded events.
TEST(Slider, SetValueClampsRoundsAndReportsOnlyChanges)
{
    SliderCase c;
    c.slider->maxValue = 10.0f;
    c.slider->wholeNumbers = true;
    c.build();
    c.slider->setValue(3.4f);
    c.slider->setValue(3.2f); // rounds to the same 3: no event
    c.slider->setValue(42.0f);
    c.slider->setValue(-5.0f);
    EXPECT_EQ(c.changes, (std::vector<float>{3.0f, 10.0f, 0.0f}));
    // The silent setter must still refresh the visuals: 5 of 10 is half the fill, and the handle
    // sits at the centre, x 0.
    c.slider->setValueWithoutNotify(5.0f);
    EXPECT_EQ(c.slider->value, 5.0f);
    EXPECT_EQ(c.changes.size(), 3u);
    EXPECT_FLOAT_EQ(c.fill->fillAmount, 0.5f);
    EXPECT_FLOAT_EQ(c.handle->transform().localPosition().x, 0.0f);
}

TEST(Slider, FollowsThePointerWhileDraggedAndNotWhenNonInteractable)
{
    SliderCase c;
    c.slider->maxValue = 4.0f;
    c.slider->wholeNumbers = true;
    // A press at the left end gives 0, the value it already had, so the record below starts with
    // 3.
    c.press({-200.0f, 0.0f});
    EXPECT_EQ(c.slider->value, 0.0f);
    c.moveTo({90.0f, 0.0f}); // 0.725 of the way: 2.9 -> 3
    EXPECT_EQ(c.slider->value, 3.0f);
    c.moveTo({500.0f, 300.0f}); // past the end, even off the rect
    EXPECT_EQ(c.slider->value, 4.0f);
    c.release({500.0f, 300.0f});
    EXPECT_EQ(c.changes, (std::vector<float>{3.0f, 4.0f}));
    // The right end is half of the 400 width from the centre.
    EXPECT_FLOAT_EQ(c.handle->transform().localPosition().x, 200.0f);

    // This press would set the value to 0 if the slider still reacted.
    c.slider->interactable = false;
    c.press({-200.0f, 0.0f});
    c.release({-200.0f, 0.0f});
    EXPECT_EQ(c.slider->value, 4.0f);
}

TEST(Slider, WithoutWholeNumbersKeepsFractions)
{
    SliderCase c;
    // x -100 is 100 units from the left end, and 100 / 400 is 0.25 on the default range.
    c.press({-100.0f, 0.0f});
    c.release({-100.0f, 0.0f});
    EXPECT_FLOAT_EQ(c.slider->value, 0.25f);
}

// An input field with a text label and a separate hint object, recording value changes and
// finished edits apart, so that tests can tell typing from ending.
struct FieldCase : UiFixture
{
    engine::InputField* field = nullptr;
    engine::Label* shown = nullptr;
    engine::GameObject* hint = nullptr;
    std::vector<std::string> changes;
    std::vector<std::string> ends;

    FieldCase()
    {
        engine::GameObject* object = widget("Name", {0.0f, 100.0f}, {400.0f, 80.0f});
        object->addComponent<engine::Image>();
        field = object->addComponent<engine::InputField>();
        shown = widget("NameText", {0.0f, 0.0f}, {380.0f, 60.0f}, object)->addComponent<engine::Label>();
        hint = widget("NameHint", {0.0f, 0.0f}, {380.0f, 60.0f}, object);
        hint->addComponent<engine::Label>()->text = "Your name";
        field->textLabel = shown;
        field->placeholder = hint;
        field->onValueChanged = [this](const std::string& t) { changes.push_back(t); };
        field->onEndEdit = [this](const std::string& t) { ends.push_back(t); };
    }
};

TEST(InputField, ClickFocusesTypingEditsAndReturnEnds)
{
    FieldCase c;
    c.typeText("ignored"); // not focused yet
    c.tap({0.0f, 100.0f});
    ASSERT_TRUE(c.field->focused());
    EXPECT_EQ(c.events->focused(), c.field);
    // Focus alone does not hide the hint; the field is still empty.
    EXPECT_TRUE(c.hint->activeSelf());
    c.typeText("Ab");
    // This character takes two bytes in UTF-8, so the Backspace that follows must remove a whole
    // character, not one byte.
    c.typeText("é");
    c.key("Backspace");
    c.typeText("c");
    EXPECT_EQ(c.field->text, "Abc");
    EXPECT_EQ(c.shown->text, "Abc");
    EXPECT_FALSE(c.hint->activeSelf());
    EXPECT_EQ(c.changes, (std::vector<std::string>{"Ab", "Abé", "Ab", "Abc"}));
    c.key("Return");
    EXPECT_FALSE(c.field->focused());
    EXPECT_EQ(c.ends, (std::vector<std::string>{"Abc"}));
    c.typeText("x");
    EXPECT_EQ(c.field->text, "Abc");
}

TEST(InputField, APressElsewhereEndsTheEditAndTheLimitHolds)
{
    FieldCase c;
    c.field->characterLimit = 3;
    c.tap({0.0f, 100.0f});
    // The six characters arrive as one text event, so the limit has to cut inside it and keep the
    // first three.
    c.typeText("abcdef");
    EXPECT_EQ(c.field->text, "abc");
    // The field spans y 60 to 140, so this tap lands well outside it.
    c.tap({0.0f, -400.0f});
    EXPECT_FALSE(c.field->focused());
    EXPECT_EQ(c.ends, (std::vector<std::string>{"abc"}));
}

TEST(InputField, NonInteractableFieldsDoNotFocusAndSetTextReportsChanges)
{
    FieldCase c;
    c.field->interactable = false;
    c.tap({0.0f, 100.0f});
    EXPECT_FALSE(c.field->focused());
    // interactable blocks the user, not code: setText still changes the text, and the repeated
    // call reports nothing.
    c.field->setText("Zed");
    c.field->setText("Zed");
    EXPECT_EQ(c.changes, (std::vector<std::string>{"Zed"}));
    EXPECT_EQ(c.shown->text, "Zed");
    EXPECT_TRUE(c.ends.empty());
}

TEST(InputField, HidingAFocusedFieldEndsTheEdit)
{
    FieldCase c;
    c.tap({0.0f, 100.0f});
    c.field->gameObject()->setActive(false);
    // Checked before the next frame, so deactivation itself must report the end. The focus held by
    // UiEvents is looked at after a frame.
    EXPECT_EQ(c.ends.size(), 1u);
    c.frame();
    EXPECT_EQ(c.events->focused(), nullptr);
}

// Three pages stacked at the same place, each with a button at its centre; the buttons share one
// click counter.
struct PagesCase : UiFixture
{
    engine::PagedView* view = nullptr;
    std::vector<int> changes;
    int clicks = 0;

    PagesCase()
    {
        engine::GameObject* object = widget("Pages", {0.0f, 0.0f}, {600.0f, 800.0f});
        object->addComponent<engine::Image>();
        view = object->addComponent<engine::PagedView>();
        for (int i = 0; i < 3; ++i)
        {
            engine::GameObject* page = widget("Page" + std::to_string(i), {0.0f, 0.0f}, {600.0f, 800.0f}, object);
            button("Buy" + std::to_string(i), {0.0f, 0.0f}, {200.0f, 100.0f}, &clicks, page);
        }
        view->onPageChanged = [this](int p) { changes.push_back(p); };
    }

    // Pages are the view's children in creation order, so i is the page index and must be 0 to 2.
    bool shown(int i) const { return view->gameObject()->children()[i]->activeSelf(); }
};

// From page 0, setPage(2) reports 2; setPage(7) and nextPage() stay on the last page silently;
// previousPage() reports 1 and setPage(-3) clamps to 0.
TEST(PagedView, SetPageShowsOnePageClampsAndReportsChanges)
{
    PagesCase c;
    c.build();
    EXPECT_TRUE(c.shown(0));
    EXPECT_FALSE(c.shown(1));
    c.view->setPage(2);
    c.view->setPage(7);
    c.view->nextPage();
    c.view->previousPage();
    c.view->setPage(-3);
    EXPECT_EQ(c.changes, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(c.view->pages(), 3);
    EXPECT_TRUE(c.shown(0));
    EXPECT_FALSE(c.shown(2));
}

TEST(PagedView, SwipesTurnPagesEvenWhenTheyStartOnAButton)
{
    PagesCase c;
    c.press({0.0f, 0.0f}); // on Buy0
    c.moveTo({-100.0f, 0.0f});
    // The pointer has gone 150 to the left, which turns page 0 into page 1 and must not click the
    // button it started on.
    c.release({-150.0f, 0.0f});
    EXPECT_EQ(c.changes, (std::vector<int>{1}));
    EXPECT_EQ(c.clicks, 0);
    EXPECT_TRUE(c.shown(1));

    c.press({-250.0f, 300.0f}); // on the page background
    // No move comes between, so the release alone carries the 250 units to the right, which go
    // back a page.
    c.release({0.0f, 300.0f});
    EXPECT_EQ(c.changes, (std::vector<int>{1, 0}));

    // A short move is a tap on the button, not a swipe.
    c.press({0.0f, 0.0f});
    // Still within the button, which spans x -100 to 100. The click counts and the page record
    // stays at two entries.
    c.release({20.0f, 0.0f});
    EXPECT_EQ(c.clicks, 1);
    EXPECT_EQ(c.changes.size(), 2u);
}

} // namespace
