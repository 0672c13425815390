#include "framework/ui/window.h"

#include <fstream>
#include <memory>

#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolBar>
#include <ostream>

#include <gtest/gtest.h>

#include "framework/core/text.h"
#include "framework/ui/cursor.h"
#include "framework/ui/drive/window_driver.h"
#include "framework/ui/qt/application.h"
#include "framework/ui/qt/window_view.h"
#include "sample_layouts.h"

namespace {

using namespace fw::ui;
using fw::core::Binding;
using fw::core::Text;
using fw::ui::drive::waitFor;

class UiWindow : public ::testing::Test {
protected:
    void SetUp() override { uitest::writePictures(scratch.path()); }

    std::unique_ptr<Window> make(const WindowLayout& layout, std::vector<Binding> bindings = {})
    {
        auto window = Window::create(layout, std::move(bindings));
        EXPECT_TRUE(window.has_value()) << (window ? "" : window.error().text());
        return window ? std::move(*window) : nullptr;
    }

    // Takes events until `event` comes (true) or the window's loop ends.
    static bool nextIs(Window& window, Event event) { return window.nextEvent() && window.event() == event; }

    uitest::ScratchFolder scratch;
};

TEST_F(UiWindow, StoredLayoutIsFoundByLabelAndModuleKeyWithoutRegardToCase)
{
    registerLayout(uitest::progressLayout());
    std::uint8_t progress = 0;
    auto found = Window::create("p1$progresswindow", "UITEST$PROGRESS   ", {Binding::of(progress)});
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ((*found)->title(), "Report Progress...");

    auto missing = Window::create("P1$PROGRESSWINDOW", "uitest$elsewhere");
    ASSERT_FALSE(missing.has_value());
    EXPECT_EQ(missing.error().text(), "window: no layout P1$PROGRESSWINDOW in uitest$elsewhere");
}

TEST_F(UiWindow, BindingToAVariableNotGivenIsRefused)
{
    auto window = Window::create(uitest::progressLayout());
    ASSERT_FALSE(window.has_value());
    EXPECT_EQ(window.error().text(), "window: control 1 of P1$PROGRESSWINDOW is bound to variable 1 of 0");
}

// Two entry fields. The layout is filled member by member, as the sample
// layouts are: GCC 12 at -O3 takes the members that a designated initializer
// leaves to their defaults for uninitialized on the path where building the
// control list throws (-Wmaybe-uninitialized on the font's name).
WindowLayout focusLayout()
{
    WindowLayout w;
    w.label = "P1$FOCUS";
    w.moduleKey = "uitest$focus";
    w.title = "Focus";
    w.width = 100;
    w.height = 50;
    w.controls = {{.number = 1, .kind = ControlKind::Entry, .rect = {5, 5, 40, 10}, .use = 1, .picture = "@s10"},
                  {.number = 2, .kind = ControlKind::Entry, .rect = {5, 20, 40, 10}, .use = 2, .picture = "@s10"}};
    return w;
}

TEST_F(UiWindow, TheFirstFieldHasTheKeyboardFocusOnceTheWindowOpens)
{
    Text<10> first;
    Text<10> second;
    auto window = make(focusLayout(), {Binding::of(first), Binding::of(second)});
    ASSERT_TRUE(window);
    window->setFirstField(2);
    window->open();
    EXPECT_TRUE(waitFor([&] { return window->view().controlWidget(2)->hasFocus(); }));
    window->setFirstField(1); // an open window moves the focus at once
    EXPECT_TRUE(waitFor([&] { return window->view().controlWidget(1)->hasFocus(); }));
    EXPECT_EQ(window->firstField(), 1);
}

// Dialog units become pixels from the window font: a quarter of its average
// character width across, an eighth of its height down.
TEST_F(UiWindow, DialogUnitGeometryBecomesSensiblePixels)
{
    auto notice = make(uitest::noticeLayout());
    ASSERT_TRUE(notice);
    const DialogUnits units = notice->view().dialogUnits();
    // An 8-point dialog font on a 96 dpi screen: characters about 5 to 8
    // pixels wide and 11 to 16 high, as on the original platform (6 x 13).
    EXPECT_GE(units.baseX, 5);
    EXPECT_LE(units.baseX, 8);
    EXPECT_GE(units.baseY, 11);
    EXPECT_LE(units.baseY, 16);

    notice->open();
    ASSERT_TRUE(drive::waitUntilShown(*notice));
    QMainWindow* widget = notice->view().widget();
    EXPECT_EQ(widget->size(), QSize(units.x(204), units.y(123)));

    struct Expected {
        int control;
        Rect rect;
    };
    for (const Expected& e :
         {Expected{1, {35, 63, 135, 18}}, Expected{2, {35, 78, 135, 18}}, Expected{3, {20, 18, 175, 18}}}) {
        QWidget* control = notice->view().controlWidget(e.control);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->geometry(),
                  QRect(units.x(e.rect.x), units.y(e.rect.y), units.x(e.rect.width), units.y(e.rect.height)))
            << "control " << e.control;
        // The 14-point text the layout gives each of them fits its place.
        const QFontMetrics metrics(control->font());
        EXPECT_EQ(control->font().pointSize(), 14);
        EXPECT_LE(metrics.horizontalAdvance(static_cast<QLabel*>(control)->text()), control->width())
            << "control " << e.control;
        EXPECT_LE(metrics.height(), control->height() + 2) << "control " << e.control;
    }
    // Read from top to bottom the notice says its three lines in order.
    EXPECT_LT(notice->view().controlWidget(3)->y(), notice->view().controlWidget(1)->y());
    EXPECT_LT(notice->view().controlWidget(1)->y(), notice->view().controlWidget(2)->y());
    (void)drive::saveAsPng(*notice, scratch.file("notice.png")); // for a reviewer to look at; not a check
}

TEST_F(UiWindow, ColoredWindowShowsItsColorsAndPngIsWritten)
{
    auto notice = make(uitest::noticeLayout());
    notice->open();
    ASSERT_TRUE(drive::waitUntilShown(*notice));
    const QPalette palette = notice->view().widget()->palette();
    EXPECT_EQ(palette.color(QPalette::Window), QColor(0, 64, 128));
    EXPECT_EQ(palette.color(QPalette::WindowText), QColor(255, 255, 255));
    const QImage shot = notice->view().widget()->grab().toImage();
    EXPECT_EQ(shot.pixelColor(1, 1), QColor(0, 64, 128)) << "the background a person sees";

    ASSERT_TRUE(drive::saveAsPng(*notice, scratch.file("shot.png")));
    std::ifstream png(scratch.file("shot.png"), std::ios::binary);
    char signature[8] = {};
    png.read(signature, 8);
    EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

// The same layouts on the original platform, whose 8-point dialog font has
// base units of 6 x 13 pixels, come out at these sizes; here they must come
// out within a sixth of them, so the windows keep their proportions.
struct SizeCase {
    const char* name;
    friend void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }
    WindowLayout (*layout)();
    QSize original;
};

class UiWindowSize : public UiWindow, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(UiWindowSize, IsCloseToTheOriginalPlatformsPixels)
{
    std::uint8_t a = 0, b = 0;
    Text<200> c, d;
    auto window = make(GetParam().layout(), {Binding::of(a), Binding::of(b), Binding::of(c), Binding::of(d)});
    ASSERT_TRUE(window);
    const QSize size = window->view().widget()->size();
    const QSize original = GetParam().original;
    EXPECT_NEAR(size.width(), original.width(), original.width() / 6) << size.width() << " x " << size.height();
    EXPECT_NEAR(size.height(), original.height(), original.height() / 6) << size.width() << " x " << size.height();
}

INSTANTIATE_TEST_SUITE_P(Layouts, UiWindowSize,
                         ::testing::Values(SizeCase{"Notice", &uitest::noticeLayout, {306, 200}},
                                           SizeCase{"Progress", &uitest::progressLayout, {213, 96}},
                                           SizeCase{"Frame", &uitest::frameLayout, {548, 393}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PictureCase {
    const char* name;
    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }
    const char* file;
    QSize size;
};

class UiPictureFile : public UiWindow, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(UiPictureFile, ImageControlTakesThePictureAtItsOwnSize)
{
    WindowLayout layout = uitest::noticeLayout();
    layout.controls = {{.number = 1, .kind = ControlKind::Image, .text = GetParam().file, .rect = {8, 15, 0, 0}}};
    auto window = make(layout);
    auto* label = qobject_cast<QLabel*>(window->view().controlWidget(1));
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->pixmap().isNull());
    EXPECT_EQ(label->pixmap().size(), GetParam().size);
    EXPECT_EQ(label->size(), GetParam().size);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Formats, UiPictureFile,
                         ::testing::Values(PictureCase{"Gif", "pic.gif", {1, 1}}, PictureCase{"Ico", "pic.ico", {32, 32}},
                                           PictureCase{"Jpeg", "pic.jpg", {40, 30}},
                                           PictureCase{"NameInAnotherCase", "PIC.JPG", {40, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(UiWindow, CursorFileGivesTheCursorWithItsHotSpot)
{
    auto notice = make(uitest::noticeLayout());
    const QCursor cursor = notice->view().widget()->cursor();
    EXPECT_EQ(cursor.shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor.hotSpot(), QPoint(3, 5));
    EXPECT_EQ(cursor.pixmap().size(), QSize(16, 16));
    const auto missing = notice->setCursorFile("missing.cur");
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.error().text(), "window: the cursor file missing.cur cannot be read");
    EXPECT_EQ(notice->view().widget()->cursor().hotSpot(), QPoint(3, 5)) << "the cursor it had stays";
    EXPECT_TRUE(notice->setCursorFile("HAND.CUR"));
}

// The frame: menu items with status-bar messages, the mode option, the
// numeric entry on the same byte, the hidden folder label and entry.
class UiFrame : public UiWindow {
protected:
    void SetUp() override
    {
        UiWindow::SetUp();
        frame = make(uitest::frameLayout(),
                     {Binding::of(mode), Binding::of(mode), Binding::of(folder), Binding::of(explanation)});
        ASSERT_TRUE(frame);
        frame->open();
        ASSERT_TRUE(drive::waitUntilShown(*frame));
        ASSERT_TRUE(nextIs(*frame, Event::OpenWindow));
    }

    // The frame's next event, with the watchdog.
    EventRecord next()
    {
        const std::optional<EventRecord> got = drive::nextEvent(*frame);
        EXPECT_TRUE(got.has_value());
        return got.value_or(EventRecord{});
    }

    std::uint8_t mode = 1;
    Text<200> folder;
    Text<200> explanation{"Outlook Email preview will be generated"};
    std::unique_ptr<Window> frame;
};

TEST_F(UiFrame, StartsWithTheBoundValuesShownAndTheFolderControlsHidden)
{
    EXPECT_EQ(frame->title(), "Frame Under Test");
    EXPECT_TRUE(frame->view().controlWidget(-18)->property("checked").toBool()) << "Email Preview chosen";
    EXPECT_EQ(frame->text(-20), "1");
    EXPECT_EQ(frame->text(-23), "Outlook Email preview will be generated");
    EXPECT_FALSE(frame->isVisible(-21));
    EXPECT_FALSE(frame->isVisible(-22));
    EXPECT_TRUE(frame->isVisible(-14));
    EXPECT_TRUE(frame->isVisible(-3));
    EXPECT_EQ(frame->text(-3), "Classes");
    EXPECT_EQ(drive::statusMessage(*frame, -3), "Print in record order");
    EXPECT_EQ(frame->view().widget()->findChildren<QToolBar*>().size(), 1);
    (void)drive::saveAsPng(*frame, scratch.file("frame.png")); // for a reviewer to look at; not a check
}

TEST_F(UiWindow, OnlyAFrameWithMenusHasAMenuBarAndEveryFrameAStatusBar)
{
    const auto frame = [](const char* moduleKey, std::vector<ControlLayout> controls) {
        WindowLayout w;
        w.label = "P1$APPFRAME";
        w.moduleKey = moduleKey;
        w.kind = WindowKind::Frame;
        w.width = 200;
        w.height = 100;
        w.controls = std::move(controls);
        return w;
    };
    struct Case {
        const char* name;
        WindowLayout layout;
        bool menuBar;
    } cases[] = {
        {"a menu", frame("uitest$menuframe", {{.number = -1, .kind = ControlKind::Menu, .text = "*Reports"}}), true},
        {"an item", frame("uitest$itemframe", {{.number = -1, .kind = ControlKind::MenuItem, .text = "Exit"}}), true},
        {"no menus", frame("uitest$bareframe", {{.number = 1, .kind = ControlKind::Text, .rect = {5, 5, 50, 10}}}),
         false},
    };
    for (const Case& c : cases) {
        auto window = make(c.layout);
        ASSERT_TRUE(window) << c.name;
        QMainWindow* widget = window->view().widget();
        EXPECT_EQ(widget->menuWidget() != nullptr, c.menuBar) << c.name;
        EXPECT_EQ(widget->findChildren<QStatusBar*>().size(), 1) << c.name;
    }
}

TEST_F(UiFrame, MenuItemIsAcceptedWithItsNumber)
{
    drive::chooseMenuItem(*frame, -4);
    const EventRecord e = next();
    EXPECT_EQ(e.event, Event::Accepted);
    EXPECT_EQ(e.control, -4);
}

struct RadioCase {
    const char* name;
    friend void PrintTo(const RadioCase& c, std::ostream* os) { *os << c.name; }
    int radio;
    std::uint8_t mode;
};

class UiFrameRadio : public UiFrame, public ::testing::WithParamInterface<RadioCase> {};

TEST_P(UiFrameRadio, ClickSetsTheVariableAndAcceptsTheOptionBox)
{
    drive::clickRadio(*frame, GetParam().radio);
    const EventRecord e = next();
    EXPECT_EQ(e.event, Event::Accepted);
    EXPECT_EQ(e.control, -14);
    EXPECT_EQ(mode, GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(Radios, UiFrameRadio,
                         ::testing::Values(RadioCase{"Save", -15, 3}, RadioCase{"SilentSave", -16, 4},
                                           RadioCase{"SilentEmail", -17, 2}, RadioCase{"Print", -19, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFrame, RadioAlreadyChosenIsAcceptedAgain)
{
    drive::clickRadio(*frame, -18);
    const EventRecord e = next();
    EXPECT_EQ(e.event, Event::Accepted);
    EXPECT_EQ(e.control, -14);
    EXPECT_EQ(mode, 1);
}

struct TypedCase {
    const char* name;
    friend void PrintTo(const TypedCase& c, std::ostream* os) { *os << c.name; }
    const char* typed;
    std::uint8_t stored;
    const char* shown;
};

class UiNumericEntry : public UiFrame, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(UiNumericEntry, TypingStoresTheNumberAndTheOptionFollowsOnTheNextEvent)
{
    drive::typeInto(*frame, -20, GetParam().typed);
    const EventRecord e = next();
    EXPECT_EQ(e.event, Event::Accepted);
    EXPECT_EQ(e.control, -20);
    EXPECT_EQ(mode, GetParam().stored);
    EXPECT_EQ(frame->text(-20), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Typed, UiNumericEntry,
                         ::testing::Values(TypedCase{"Four", "4", 4, "4"}, TypedCase{"Zero", "0", 0, "0"},
                                           TypedCase{"AboveAByteKeepsTheLowBits", "300", 44, "44"},
                                           TypedCase{"LettersAreNotTaken", "4x", 4, "4"},
                                           TypedCase{"NoSignInThePicture", "-2", 2, "2"},
                                           TypedCase{"NoMoreThanThreeDigits", "1234", 123, "123"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFrame, TextEntryStoresWhatIsTypedIntoItsVariable)
{
    frame->show(-21, -22);
    EXPECT_TRUE(frame->isVisible(-21));
    EXPECT_TRUE(frame->isVisible(-22));
    drive::typeInto(*frame, -22, "/tmp/rtf");
    const EventRecord e = next();
    EXPECT_EQ(e.control, -22);
    EXPECT_EQ(std::string(fw::core::clip(folder.view())), "/tmp/rtf");
    frame->hide(-22, -21);
    EXPECT_FALSE(frame->isVisible(-21));
    EXPECT_FALSE(frame->isVisible(-22));
}

TEST_F(UiFrame, ChangedVariablesAreShownOnTheNextEventOrAtOnceOnRedraw)
{
    explanation = "Report will be printed";
    mode = 0;
    frame->redraw();
    EXPECT_EQ(frame->text(-23), "Report will be printed");
    EXPECT_TRUE(frame->view().controlWidget(-19)->property("checked").toBool());

    mode = 9; // no radio has this value: none shows as chosen
    frame->post(Event::Accepted);
    const EventRecord e = next();
    EXPECT_EQ(e.control, 0);
    for (int radio = -19; radio <= -15; ++radio)
        EXPECT_FALSE(frame->view().controlWidget(radio)->property("checked").toBool()) << radio;
    EXPECT_EQ(frame->text(-20), "9");
}

TEST_F(UiFrame, MenuItemsAndMenusHideAndShow)
{
    frame->hide(-3);
    EXPECT_FALSE(frame->isVisible(-3));
    EXPECT_TRUE(frame->isVisible(-4));
    frame->hide(-2);
    EXPECT_FALSE(frame->isVisible(-4)) << "an item of a hidden menu";
    frame->show(-4, -2);
    EXPECT_TRUE(frame->isVisible(-3));
    EXPECT_TRUE(frame->isVisible(-4));
}

TEST_F(UiFrame, PropertiesTitleHandleTimerHidden)
{
    frame->setTitle("Other");
    EXPECT_EQ(frame->title(), "Other");
    EXPECT_NE(frame->systemHandle(), 0u);
    EXPECT_EQ(currentWindowHandle(), frame->systemHandle());
    EXPECT_EQ(currentWindow(), frame.get());
    frame->setTimer(25);
    EXPECT_EQ(frame->timer(), 25);
    frame->setHidden(Hidden::Yes);
    EXPECT_TRUE(frame->isHidden());
    EXPECT_FALSE(frame->isVisible(-14));
    EXPECT_FALSE(frame->view().widget()->isVisible());
    frame->setHidden(Hidden::No);
    EXPECT_TRUE(frame->isVisible(-14));
    frame->setText(-23, "Set directly");
    EXPECT_EQ(frame->text(-23), "Set directly");
}

TEST_F(UiFrame, CloseBoxAsksTheLoopWhichClosesAfterHandingOutTheEvent)
{
    frame->view().widget()->close();
    EXPECT_TRUE(frame->isOpen()) << "not behind the loop's back";
    const EventRecord e = next();
    EXPECT_EQ(e.event, Event::CloseWindow);
    EXPECT_FALSE(frame->nextEvent());
    EXPECT_FALSE(frame->isOpen());
    EXPECT_FALSE(frame->isVisible(-14));
}

TEST_F(UiFrame, TimerEventsComeAndPendingOnesMerge)
{
    frame->setTimer(1);
    EXPECT_EQ(next().event, Event::Timer);
    // Let several periods pass without taking events: they wait as one.
    int timeouts = 0;
    QTimer counter;
    QObject::connect(&counter, &QTimer::timeout, [&] { ++timeouts; });
    counter.start(10);
    ASSERT_TRUE(waitFor([&] { return timeouts >= 3; }));
    frame->post(Event::Accepted, 0);
    EXPECT_EQ(next().event, Event::Timer);
    EXPECT_EQ(next().event, Event::Accepted);
}

TEST_F(UiFrame, ATimerWhenIdleLeavesTheWindowSystemItsTurnBetweenTwoEvents)
{
    frame->setTimer(TimerWhenIdle);
    EXPECT_EQ(frame->timer(), TimerWhenIdle);
    EXPECT_EQ(next().event, Event::Timer);
    EXPECT_EQ(next().event, Event::Timer) << "it comes again with nothing else to do";
    // What the window system delivers, as it delivers a click, gets its turn
    // between two timer events and is not starved by them.
    QMetaObject::invokeMethod(
        frame->view().widget(), [this] { frame->post(Event::Accepted, 7); }, Qt::QueuedConnection);
    std::vector<Event> events{next().event};
    while (events.size() < 3 && events.back() != Event::Accepted)
        events.push_back(next().event);
    EXPECT_EQ(events.back(), Event::Accepted);
    frame->setTimer(0);
}

TEST_F(UiFrame, DrainingDropsPendingTimerEvents)
{
    frame->setTimer(1);
    EXPECT_EQ(next().event, Event::Timer);
    frame->setTimer(0);
    frame->post(Event::Timer);
    frame->post(Event::Accepted, 7);
    drainPendingTimerEvents();
    EXPECT_EQ(next().control, 7);
}

// A program without a visible window (the hidden progress window of a
// command-line report) still runs on its timer.
TEST_F(UiWindow, HiddenWindowKeepsItsTimer)
{
    WindowLayout layout = uitest::progressLayout();
    layout.timer = 1;
    std::uint8_t progress = 0;
    auto window = make(layout, {Binding::of(progress)});
    window->open();
    window->setHidden(Hidden::Yes);
    ASSERT_TRUE(nextIs(*window, Event::OpenWindow));
    bool ticked = false;
    const auto t = fw::threads::start([&] { ticked = nextIs(*window, Event::Timer); });
    EXPECT_TRUE(waitFor([&] { return !fw::threads::isAlive(t); }));
    EXPECT_TRUE(ticked);
    EXPECT_FALSE(window->view().widget()->isVisible());
    EXPECT_FALSE(window->isVisible(4));
}

TEST(UiWaitCursor, SetAndReset)
{
    fw::ui::startWindowSystem();
    EXPECT_FALSE(isWaitCursor());
    setWaitCursor();
    setWaitCursor();
    EXPECT_TRUE(isWaitCursor());
    resetCursor();
    EXPECT_FALSE(isWaitCursor());
}

// Alert keys: a click, a right click or a double click anywhere on the
// window reaches it as an alert-key event with the key code, when alerted.
struct AlertCase {
    const char* name;
    friend void PrintTo(const AlertCase& c, std::ostream* os) { *os << c.name; }
    drive::Mouse mouse;
    int alerted;
    int expected; // 0: nothing reaches the window
};

class UiAlertKeys : public UiWindow, public ::testing::WithParamInterface<AlertCase> {};

TEST_P(UiAlertKeys, ReachTheWindowWithTheirKeyCode)
{
    auto notice = make(uitest::noticeLayout());
    notice->open();
    ASSERT_TRUE(drive::waitUntilShown(*notice));
    ASSERT_TRUE(nextIs(*notice, Event::OpenWindow));
    notice->setAlertKey(255, GetParam().alerted);

    drive::clickWindow(*notice, GetParam().mouse);
    notice->post(Event::Accepted, 99); // marks the end of what the click gave
    std::vector<EventRecord> got;
    while (notice->nextEvent() && !(notice->event() == Event::Accepted && notice->accepted() == 99))
        got.push_back(notice->current());

    if (GetParam().expected == 0) {
        EXPECT_TRUE(got.empty());
    } else {
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].event, Event::AlertKey);
        EXPECT_EQ(got[0].keyCode, GetParam().expected);
        EXPECT_EQ(got[0].control, 0);
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Mouse, UiAlertKeys,
    ::testing::Values(AlertCase{"LeftClick", drive::Mouse::Left, KeyCode::MouseLeft, 1},
                      AlertCase{"RightClick", drive::Mouse::Right, KeyCode::MouseRight, 2},
                      AlertCase{"DoubleClick", drive::Mouse::LeftDouble, KeyCode::MouseLeftDouble, 5},
                      AlertCase{"LeftClickNotAlerted", drive::Mouse::Left, KeyCode::MouseRight, 0},
                      AlertCase{"DoubleClickWithOnlyItsKeyAlerted", drive::Mouse::LeftDouble,
                                KeyCode::MouseLeftDouble, 5}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(UiWindow, LosingTheFocusReachesTheWindow)
{
    auto notice = make(uitest::noticeLayout());
    notice->open();
    ASSERT_TRUE(drive::waitUntilShown(*notice));
    ASSERT_TRUE(waitFor([&] { return drive::isActive(*notice); }));
    ASSERT_TRUE(nextIs(*notice, Event::OpenWindow));

    drive::takeFocusAway();
    ASSERT_TRUE(waitFor([&] { return !drive::isActive(*notice); }));
    EXPECT_TRUE(nextIs(*notice, Event::FocusLost));
    drive::giveFocusBack();
}

} // namespace
