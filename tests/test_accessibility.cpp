// What a screen reader or a magnifier learns of the windows through Qt's
// accessibility: each window's tree (roles, names, places on the screen),
// and the notices it hears when a caption changes or a control comes and
// goes.
#include "core/ObjectKinds.h"
#include "core/RunPictures.h"
#include "frontend/frmAbout.h"
#include "frontend/frmSplash.h"
#include "frontend/frmTutorialCatch.h"
#include "frontend/frmTutorialEnd.h"
#include "frontend/frmTutorialObject.h"
#include "frontend/frmTutorialWelcome.h"
#include "tests/GameFixture.h"
#include "toolkit/Accessibility.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Screen.h"
#include "toolkit/ScreenReaderNotices.h"
#include "tools/frmOptions.h"
#include "tools/frmSizing.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

using namespace mdlMain;

// One notice as the assistive technology hears it.
struct Heard {
    QAccessible::Event type;
    QAccessible::Role role;
    QString name;
};

std::vector<Heard> *heard = nullptr;

void hear(QAccessibleEvent *event)
{
    if (!heard)
        return;
    QAccessibleInterface *about = event->accessibleInterface();
    heard->push_back({event->type(), about ? about->role() : QAccessible::NoRole,
                      about ? about->text(QAccessible::Name) : QString()});
}

// An assistive technology listening while a test runs: Qt's accessibility
// switched on, as the desktop's bus does when a screen reader starts, and
// every notice recorded.
class Listener
{
public:
    Listener()
    {
        heard = &events;
        previous_ = QAccessible::installUpdateHandler(hear);
        platform()->setActive(true);
    }
    ~Listener()
    {
        platform()->setActive(false);
        QAccessible::installUpdateHandler(previous_);
        heard = nullptr;
    }
    Listener(const Listener &) = delete;
    Listener &operator=(const Listener &) = delete;

    int count(QAccessible::Event type, const QString &name) const
    {
        int n = 0;
        for (const Heard &h : events)
            n += h.type == type && h.name == name ? 1 : 0;
        return n;
    }

    // What the windows said, in order: the notifications that came up.
    std::vector<QString> said() const
    {
        std::vector<QString> texts;
        for (const Heard &h : events) {
            if (h.type == QAccessible::ObjectShow && h.role == QAccessible::Notification)
                texts.push_back(h.name);
        }
        return texts;
    }

    std::vector<Heard> events;

private:
    static QPlatformAccessibility *platform() { return QGuiApplicationPrivate::platformIntegration()->accessibility(); }
    QAccessible::UpdateHandler previous_ = nullptr;
};

// A control as the tree shows it; its place in pixels from the client
// area's top-left corner.
struct Node {
    QAccessible::Role role;
    QString name;
    QRect rect;
    bool operator==(const Node &other) const { return role == other.role && name == other.name && rect == other.rect; }
};

void PrintTo(const Node &node, std::ostream *out)
{
    *out << "{role 0x" << std::hex << node.role << std::dec << ", \"" << node.name.toStdString() << "\", "
         << node.rect.x() << "," << node.rect.y() << " " << node.rect.width() << "x" << node.rect.height() << "}";
}

// A control at its design place, in twips.
Node at(QAccessible::Role role, const QString &name, float left, float top, float width, float height)
{
    return {role, name, Screen::toPixels(left, top, width, height)};
}

QAccessibleInterface *interfaceOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The children of a window's client area, read as an assistive technology
// reads them: each child knows its parent and its place among the others.
std::vector<Node> tree(Form &form)
{
    ClientArea &area = form.window().client();
    QAccessibleInterface *window = interfaceOf(&form.window());
    QAccessibleInterface *client = interfaceOf(&area);
    EXPECT_GE(window->indexOfChild(client), 0);
    EXPECT_EQ(client->parent(), window);
    const QPoint origin = area.mapToGlobal(QPoint(0, 0));
    std::vector<Node> nodes;
    for (int i = 0; i < client->childCount(); ++i) {
        QAccessibleInterface *child = client->child(i);
        EXPECT_TRUE(child && child->isValid());
        if (!child)
            continue;
        EXPECT_EQ(child->parent(), client) << i;
        EXPECT_EQ(client->indexOfChild(child), i);
        nodes.push_back({child->role(), child->text(QAccessible::Name), child->rect().translated(-origin)});
    }
    return nodes;
}

// The child of a window's client area with that role and name, null if
// none.
QAccessibleInterface *childNamed(Form &form, QAccessible::Role role, const QString &name)
{
    QAccessibleInterface *client = interfaceOf(&form.window().client());
    for (int i = 0; i < client->childCount(); ++i) {
        QAccessibleInterface *child = client->child(i);
        if (child && child->role() == role && child->text(QAccessible::Name) == name)
            return child;
    }
    return nullptr;
}

Picture picture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    return Picture(image);
}

class AccessibilityTest : public ProgramTest
{
protected:
    Listener listener;
};

class GameAccessibilityTest : public GameTest
{
protected:
    Listener listener;
};

// Each window is named by its caption; the tutorial's pages and About,
// which a screen reader should read whole as they open, are dialogs.
TEST_F(AccessibilityTest, EachWindowIsNamedByItsCaptionAndThePagesAndAboutAreDialogs)
{
    const struct {
        Form *form;
        QString caption;
        QAccessible::Role role;
    } windows[] = {
        {&frmSplash(), QStringLiteral("Zumbel"), QAccessible::Window},
        {&frmOptions(), QStringLiteral("Options"), QAccessible::Window},
        {&frmSizing(), QStringLiteral("Resize Your Fruit!"), QAccessible::Window},
        {&frmAbout(), QStringLiteral("About Zumbel"), QAccessible::Dialog},
        {&frmTutorialWelcome(), QStringLiteral("Tutorial"), QAccessible::Dialog},
        {&frmTutorialObject(), QStringLiteral("Object of the game"), QAccessible::Dialog},
        {&frmTutorialCatch(), QStringLiteral("Catching"), QAccessible::Dialog},
        {&frmTutorialEnd(), QStringLiteral("The End!"), QAccessible::Dialog},
    };
    for (const auto &w : windows) {
        w.form->Show();
        QAccessibleInterface *window = interfaceOf(&w.form->window());
        EXPECT_EQ(window->role(), w.role) << w.caption.toStdString();
        EXPECT_EQ(window->text(QAccessible::Name), w.caption);
    }
    // Loaded afresh, a page is a dialog again.
    frmTutorialWelcome().Unload();
    settle();
    frmTutorialWelcome().Show();
    EXPECT_EQ(interfaceOf(&frmTutorialWelcome().window())->role(), QAccessible::Dialog);
    // A message box is a dialog (or an alert) of the program's name.
    const std::unique_ptr<QMessageBox> box = makeMessageBox(QMessageBox::NoIcon, QStringLiteral("You lost!"));
    box->show();
    QAccessibleInterface *dialog = interfaceOf(box.get());
    EXPECT_TRUE(dialog->role() == QAccessible::Dialog || dialog->role() == QAccessible::AlertMessage);
    EXPECT_EQ(dialog->text(QAccessible::Name), QCoreApplication::applicationName());
}

TEST_F(AccessibilityTest, TheSplashMenuNamesItsButtonsOnOneLineAndItsPicture)
{
    // The splash takes its picture from the run's store when it loads.
    RunPictures::splash() = picture(QSize(40, 30));
    frmSplash().Show();
    // "Start Game!" is shown on two lines, and spoken as one.
    EXPECT_TRUE(static_cast<QPushButton *>(frmSplash().ui().cmdStartGame.widget())->text().contains(u'\n'));
    const std::vector<Node> expected{
        at(QAccessible::PushButton, QStringLiteral("Start Game!"), 2280, 2640, 1215, 735),
        at(QAccessible::PushButton, QStringLiteral("Tutorial"), 1440, 3480, 1335, 375),
        at(QAccessible::PushButton, QStringLiteral("Options"), 0, 3480, 1335, 375),
        at(QAccessible::PushButton, QStringLiteral("Exit"), 4440, 3480, 1335, 375),
        at(QAccessible::PushButton, QStringLiteral("About"), 3000, 3480, 1335, 375),
        {QAccessible::Graphic, QStringLiteral("Zumbel title with a full bowl and fruit"), QRect(0, 0, 40, 30)},
    };
    EXPECT_EQ(tree(frmSplash()), expected);
}

TEST_F(AccessibilityTest, TheOptionsLabelsAreStaticTextAndTheLivesBoxTakesItsLabelsCaption)
{
    frmOptions().Show();
    const std::vector<Node> expected{
        at(QAccessible::PushButton, QStringLiteral("Activate Cheat!"), 480, 1200, 1215, 495),
        at(QAccessible::PushButton, QStringLiteral("Save"), 3480, 2640, 975, 375),
        at(QAccessible::PushButton, QStringLiteral("Resize the Objects!"), 360, 2160, 1455, 735),
        at(QAccessible::EditableText, QStringLiteral("Number of Lives:"), 3000, 480, 495, 375),
        at(QAccessible::StaticText, QStringLiteral("The cheat is inactive. Way to take the high road!"), 120, 120, 1935,
           735),
        at(QAccessible::StaticText, QStringLiteral("Number of Lives:"), 2640, 120, 1215, 255),
    };
    EXPECT_EQ(tree(frmOptions()), expected);
    // The label reads as text too, and says which control it names.
    QAccessibleInterface *label = childNamed(frmOptions(), QAccessible::StaticText, QStringLiteral("Number of Lives:"));
    ASSERT_TRUE(label && label->textInterface());
    EXPECT_EQ(label->textInterface()->text(0, label->textInterface()->characterCount()),
              QStringLiteral("Number of Lives:"));
    const auto relations = label->relations(QAccessible::Labelled);
    ASSERT_EQ(relations.size(), 1);
    EXPECT_EQ(relations[0].first, interfaceOf(frmOptions().ui().txtLives.widget()));
}

// Returns to the event loop, where a window says what its last handler
// changed.
void returnToTheLoop()
{
    QCoreApplication::processEvents();
}

// Shows the window and waits until it has the keyboard.
void showActive(Form &form)
{
    form.Show();
    returnToTheLoop();
    EXPECT_TRUE(form.window().isActiveWindow());
}

TEST_F(AccessibilityTest, TheCheatsStateIsHeardWhenItChanges)
{
    showActive(frmOptions());
    listener.events.clear();
    frmOptions().ui().cmdCheat.click();
    EXPECT_EQ(listener.count(QAccessible::NameChanged, QStringLiteral("The cheat is activated! You cheater!!")), 1);
    // Said once the handler has returned, and once only.
    EXPECT_TRUE(listener.said().empty());
    returnToTheLoop();
    EXPECT_EQ(listener.said(), std::vector<QString>{QStringLiteral("The cheat is activated! You cheater!!")});
    returnToTheLoop();
    EXPECT_EQ(listener.said().size(), 1u);
    EXPECT_EQ(Accessibility::lastSaid(frmOptions().window().client()),
              QStringLiteral("The cheat is activated! You cheater!!"));
}

// What a window says is a notification of its client area, not one of its
// children: the tree stays as it was.
TEST_F(AccessibilityTest, WhatAWindowSaysIsANotificationOutsideItsTree)
{
    showActive(frmOptions());
    const std::vector<Node> before = tree(frmOptions());
    listener.events.clear();
    frmOptions().ui().cmdCheat.click();
    returnToTheLoop();
    ASSERT_EQ(listener.said().size(), 1u);
    QAccessibleInterface *client = interfaceOf(&frmOptions().window().client());
    const auto notice = std::find_if(listener.events.begin(), listener.events.end(),
                                     [](const Heard &h) { return h.role == QAccessible::Notification; });
    ASSERT_NE(notice, listener.events.end());
    // Its new name is told before it comes up, for readers that keep names.
    EXPECT_EQ(notice->type, QAccessible::NameChanged);
    std::vector<Node> after = tree(frmOptions());
    after[4].name = before[4].name; // the cheat label's new text
    EXPECT_EQ(after, before);
    EXPECT_EQ(client->childCount(), static_cast<int>(before.size()));
}

// Changes made while another window has the keyboard are said when the
// window has it again, once, each with its last text.
TEST_F(AccessibilityTest, ALabelChangedWhileItsWindowIsNotActiveIsSaidWhenItIsActiveAgain)
{
    showActive(frmOptions());
    showActive(frmSplash());
    ASSERT_FALSE(frmOptions().window().isActiveWindow());
    listener.events.clear();
    CheatActive = true;
    frmOptions().ShowCheatState();
    returnToTheLoop();
    EXPECT_TRUE(listener.said().empty());
    showActive(frmOptions());
    EXPECT_EQ(listener.said(), std::vector<QString>{QStringLiteral("The cheat is activated! You cheater!!")});
    showActive(frmSplash());
    showActive(frmOptions());
    EXPECT_EQ(listener.said().size(), 1u);
}

// An assistive technology that types for the player (a voice control, an
// on-screen keyboard) sets the text through the text box's interface: the
// setting follows it as it follows typing.
TEST_F(AccessibilityTest, TextSetThroughTheAccessibilityInterfaceIsTheLivesSetting)
{
    LivesSetting = 3;
    frmOptions().Show();
    QAccessibleInterface *box = interfaceOf(frmOptions().ui().txtLives.widget());
    ASSERT_TRUE(box->editableTextInterface());
    box->editableTextInterface()->replaceText(0, box->textInterface()->characterCount(), QStringLiteral("5"));
    EXPECT_EQ(frmOptions().ui().txtLives.Text(), QStringLiteral("5"));
    EXPECT_EQ(LivesSetting, 5);
}

// The lives box reads its one line from any offset in it, also from the
// cursor after its last character (where Tab leaves it); and it says which
// label names it.
TEST_F(AccessibilityTest, TheLivesBoxReadsItsLineAtTheCursorAndIsLabelledByItsLabel)
{
    LivesSetting = 3;
    frmOptions().Show();
    frmOptions().ui().txtLives.setText(QStringLiteral("12"));
    QAccessibleInterface *box = interfaceOf(frmOptions().ui().txtLives.widget());
    QAccessibleTextInterface *text = box->textInterface();
    ASSERT_TRUE(text);
    EXPECT_EQ(box->text(QAccessible::Value), QStringLiteral("12"));
    struct Case {
        int offset;
        QAccessible::TextBoundaryType boundary;
        QString line;
        int start, end;
    };
    const Case cases[] = {
        {0, QAccessible::LineBoundary, QStringLiteral("12"), 0, 2},
        {2, QAccessible::LineBoundary, QStringLiteral("12"), 0, 2},  // after the last character
        {-2, QAccessible::LineBoundary, QStringLiteral("12"), 0, 2}, // at the cursor
        {2, QAccessible::ParagraphBoundary, QStringLiteral("12"), 0, 2},
        {3, QAccessible::LineBoundary, QString(), -1, -1}, // past the end
        {1, QAccessible::CharBoundary, QStringLiteral("2"), 1, 2},
    };
    for (const Case &c : cases) {
        int start = 0, end = 0;
        EXPECT_EQ(text->textAtOffset(c.offset, c.boundary, &start, &end), c.line) << c.offset << " " << c.boundary;
        EXPECT_EQ(start, c.start) << c.offset << " " << c.boundary;
        EXPECT_EQ(end, c.end) << c.offset << " " << c.boundary;
    }
    text->setSelection(0, 0, 2);
    int start = -1, end = -1;
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 2));

    const auto labels = box->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first, childNamed(frmOptions(), QAccessible::StaticText, QStringLiteral("Number of Lives:")));
}

// Tab into the lives box: it says it has the focus before its text is
// selected, so a screen reader reads the box, label first, and then finds
// the selection already said. Tab still selects the whole text.
TEST_F(AccessibilityTest, TabIntoTheLivesBoxSaysTheFocusBeforeTheSelection)
{
    LivesSetting = 3;
    showActive(frmOptions());
    frmOptions().ui().cmdResize.SetFocus();
    listener.events.clear();
    QWidget *box = frmOptions().ui().txtLives.widget();
    QWidget *from = QApplication::focusWidget();
    ASSERT_TRUE(from);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(from, &tab);
    returnToTheLoop();
    ASSERT_EQ(QApplication::focusWidget(), box);
    const auto first = [&](QAccessible::Event type) {
        const auto found = std::find_if(listener.events.begin(), listener.events.end(), [&](const Heard &h) {
            return h.type == type && h.role == QAccessible::EditableText;
        });
        return found - listener.events.begin();
    };
    const auto end = static_cast<std::ptrdiff_t>(listener.events.size());
    ASSERT_LT(first(QAccessible::Focus), end);
    ASSERT_LT(first(QAccessible::TextSelectionChanged), end);
    EXPECT_LT(first(QAccessible::Focus), first(QAccessible::TextSelectionChanged));
    EXPECT_EQ(static_cast<QLineEdit *>(box)->selectedText(), QStringLiteral("3"));
}

TEST_F(AccessibilityTest, TheSizingToolNamesItsBarsAndPreviewAndShowsItsStatusOnceItHasOne)
{
    useDataFilesHere();
    for (int i = 0; i < KindCount; ++i) {
        ObjectSizes(i).Width = 600 + 40 * i;
        ObjectSizes(i).Height = 1000 + 50 * i;
    }
    showActive(frmSizing());
    FrmSizingControls &c = frmSizing().ui();
    const std::vector<Node> designed{
        at(QAccessible::PushButton, QStringLiteral("Save"), 2040, 3000, 1335, 615),
        at(QAccessible::ScrollBar, QStringLiteral("Width"), 960, 2520, 3015, 375),
        at(QAccessible::ScrollBar, QStringLiteral("Height"), 4080, 480, 375, 2295),
        at(QAccessible::PushButton, QStringLiteral("Close"), 360, 3480, 615, 375),
        // The status label is empty: nothing to read yet.
        at(QAccessible::Graphic, QStringLiteral("Preview"), 1440, 300, 2415, 1575),
    };
    EXPECT_EQ(tree(frmSizing()), designed);

    listener.events.clear();
    c.kindItem(ObjectKinds::Plum).click();
    const float width = 600 + 40 * ObjectKinds::Plum, height = 1000 + 50 * ObjectKinds::Plum;
    std::vector<Node> picked = designed;
    picked[4] = at(QAccessible::Graphic, QStringLiteral("Plum"), 1440, 300, width, height);
    picked.insert(picked.begin() + 4,
                  at(QAccessible::StaticText, QStringLiteral("Unsaved Changes"), 2040, 3720, 1335, 495));
    EXPECT_EQ(tree(frmSizing()), picked);
    EXPECT_EQ(listener.count(QAccessible::NameChanged, QStringLiteral("Plum")), 1);
    // The status comes into the tree as its first caption arrives, and
    // its later captions are heard as names.
    EXPECT_EQ(listener.count(QAccessible::ObjectCreated, QStringLiteral("UnsavedChanges")), 1);
    EXPECT_EQ(listener.count(QAccessible::NameChanged, QStringLiteral("Unsaved Changes")), 1);
    c.cmdSave.click();
    EXPECT_EQ(listener.count(QAccessible::NameChanged, QStringLiteral("Changes Saved")), 1);
    // Pick and Save in one turn of the event loop: said at once, each
    // label with its last text.
    returnToTheLoop();
    EXPECT_EQ(listener.said(), (std::vector<QString>{QStringLiteral("Plum. Changes Saved")}));
}

TEST_F(AccessibilityTest, ThePickAndTheSaveInTheSizingToolAreSaidEachOnce)
{
    useDataFilesHere();
    ObjectSizes(ObjectKinds::Plum).Width = 900;
    ObjectSizes(ObjectKinds::Plum).Height = 1100;
    showActive(frmSizing());
    FrmSizingControls &c = frmSizing().ui();
    listener.events.clear();
    c.kindItem(ObjectKinds::Plum).click();
    returnToTheLoop();
    c.cmdSave.click();
    returnToTheLoop();
    EXPECT_EQ(listener.said(),
              (std::vector<QString>{QStringLiteral("Plum. Unsaved Changes"), QStringLiteral("Changes Saved")}));
    // The same kind again changes nothing that is read: nothing is said.
    c.kindItem(ObjectKinds::Plum).click();
    returnToTheLoop();
    EXPECT_EQ(listener.said().size(), 2u);
}

TEST_F(AccessibilityTest, TheAboutWindowAndTheTutorialPagesShowTheirTextsAndPictures)
{
    const auto text = [](const Label &label) { return ScreenReaderNotices::oneLine(label.Caption()); };
    const auto label = [&](const Label &l, float left, float top, float width, float height) {
        return at(QAccessible::StaticText, text(l), left, top, width, height);
    };
    const auto graphic = [](const char *name, float left, float top, float width, float height) {
        return at(QAccessible::Graphic, QString::fromLatin1(name), left, top, width, height);
    };
    const auto next = [](float left, float top, float width, float height) {
        return at(QAccessible::PushButton, QStringLiteral("Next"), left, top, width, height);
    };
    frmAbout().Show();
    FrmAboutControls &about = frmAbout().ui();
    EXPECT_TRUE(about.Label1.Caption().contains(QStringLiteral("\r\n")));
    EXPECT_FALSE(text(about.Label1).contains(u'\r') || text(about.Label1).contains(u'\n'));
    EXPECT_EQ(tree(frmAbout()), (std::vector<Node>{label(about.Label1, 600, 360, 3375, 1455),
                                                   graphic("Empty bowl", 120, 1800, 1980, 1860),
                                                   graphic("Full bowl", 2280, 1800, 1980, 1860)}));

    frmTutorialWelcome().Show();
    FrmTutorialWelcomeControls &welcome = frmTutorialWelcome().ui();
    EXPECT_EQ(tree(frmTutorialWelcome()),
              (std::vector<Node>{next(4200, 2880, 1575, 615), label(welcome.lblWelcome, 840, 480, 3975, 2175)}));

    frmTutorialObject().Show();
    FrmTutorialObjectControls &object = frmTutorialObject().ui();
    EXPECT_EQ(tree(frmTutorialObject()),
              (std::vector<Node>{next(4560, 3120, 1335, 375), graphic("Full bowl", 3840, 240, 2055, 1815),
                                 label(object.lblScenario, 480, 240, 3255, 1575),
                                 label(object.lblDescription, 0, 1920, 3735, 1695),
                                 label(object.Label4, 3720, 1800, 1695, 1215)}));

    frmTutorialCatch().Show();
    FrmTutorialCatchControls &catching = frmTutorialCatch().ui();
    EXPECT_EQ(tree(frmTutorialCatch()),
              (std::vector<Node>{next(4680, 3120, 1215, 375), label(catching.lblDirections, 360, 240, 3495, 975),
                                 label(catching.lblWarnings, 600, 1320, 3615, 975),
                                 label(catching.lblBombWarning, 1440, 2400, 3255, 975),
                                 graphic("Apple", 4800, 1080, 1020, 900), graphic("Bomb", 120, 2640, 975, 855)}));

    frmTutorialEnd().Show();
    FrmTutorialEndControls &end = frmTutorialEnd().ui();
    EXPECT_EQ(tree(frmTutorialEnd()),
              (std::vector<Node>{
                  at(QAccessible::PushButton, QStringLiteral("Go to Splash Screen"), 3600, 3000, 1095, 495),
                  at(QAccessible::PushButton, QStringLiteral("Start Game!"), 4800, 3000, 1095, 495),
                  label(end.lblGoodLuck, 240, 240, 3735, 2055), graphic("Bowl with four fruit", 4200, 240, 1500, 1500),
                  graphic("Pomegranate", 120, 2040, 1305, 1305), graphic("Strawberry", 2160, 1680, 1455, 1215)}));
    // Every text is there to read.
    for (const Label *l :
         {&welcome.lblWelcome, &object.lblScenario, &object.Label4, &catching.lblBombWarning, &end.lblGoodLuck})
        EXPECT_FALSE(l->Caption().isEmpty());
}

// The game window: its lines and status labels, while no bowl, object or
// flash is shown; the source images never are.
TEST_F(GameAccessibilityTest, TheGameWindowShowsItsStatusAndOnlyWhatIsInPlay)
{
    startGame(3);
    QAccessibleInterface *window = interfaceOf(&game().window());
    EXPECT_EQ(window->role(), QAccessible::Window);
    EXPECT_EQ(window->text(QAccessible::Name), QStringLiteral("Zumbel!"));
    const auto spoken = [this] {
        std::vector<std::pair<QAccessible::Role, QString>> names;
        for (const Node &node : tree(game()))
            names.emplace_back(node.role, node.name);
        return names;
    };
    using Named = std::vector<std::pair<QAccessible::Role, QString>>;
    const Named atStart{
        {QAccessible::Separator, QStringLiteral("Bottom line")},
        {QAccessible::Separator, QStringLiteral("Status column edge")},
        {QAccessible::StaticText, QStringLiteral("0")},
        {QAccessible::StaticText, QStringLiteral("Your Score")},
        {QAccessible::StaticText, QStringLiteral(" 3")},
        {QAccessible::StaticText, QStringLiteral("Lives Left")},
        {QAccessible::StaticText, QStringLiteral("999")},
        {QAccessible::StaticText, QStringLiteral("Low Score")},
    };
    EXPECT_EQ(spoken(), atStart);
    // Each where the window draws it.
    const QPoint origin = game().window().client().mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(childNamed(game(), QAccessible::StaticText, QStringLiteral("Your Score"))->rect(),
              ui().lblScoreLabel.pixelRect().translated(origin));

    // A pear in flight is there while it flies, by its kind's name.
    listener.events.clear();
    game().CurrentSlot = 2;
    game().ApplyKind(ObjectKinds::Pear);
    place(2, 3000, 1500);
    Named inPlay = atStart;
    inPlay.emplace_back(QAccessible::Graphic, QStringLiteral("Pear"));
    EXPECT_EQ(spoken(), inPlay);
    EXPECT_EQ(childNamed(game(), QAccessible::Graphic, QStringLiteral("Pear"))->rect(),
              ui().imgObject(2).pixelRect().translated(origin));
    EXPECT_EQ(listener.count(QAccessible::ObjectCreated, QStringLiteral("Pear")), 1);
    ui().imgObject(2).setVisible(false);
    EXPECT_EQ(spoken(), atStart);
    EXPECT_EQ(listener.count(QAccessible::ObjectDestroyed, QStringLiteral("Pear")), 1);
}

// "Troubleshoot" is a check entry from the start, so a screen reader says
// "not checked" before the first click and "checked" after it.
TEST_F(GameAccessibilityTest, TroubleshootIsACheckEntryFromTheStart)
{
    startGame(3);
    QAction *troubleshoot = ui().mnuTroubleshoot.action();
    EXPECT_TRUE(troubleshoot->isCheckable());
    EXPECT_FALSE(troubleshoot->isChecked());
    game().mnuTroubleshoot_Click();
    EXPECT_TRUE(troubleshoot->isCheckable());
    EXPECT_TRUE(troubleshoot->isChecked());
    EXPECT_FALSE(ui().mnuResize.action()->isCheckable());
}

TEST_F(GameAccessibilityTest, ScoreAndLivesAreHeardAsTheyChange)
{
    startGame(3);
    listener.events.clear();
    catchFruit(1);
    EXPECT_EQ(listener.count(QAccessible::NameChanged, QStringLiteral("1")), 1);
    // A bomb: the flash comes and goes three times; the lives label shows
    // the lost life with the next fruit.
    cursorAt(200, 200);
    place(0, 2500, 2100, 900, true);
    game().tmrMain_Timer();
    EXPECT_EQ(listener.count(QAccessible::ObjectCreated, QStringLiteral("Explosion")), 3);
    EXPECT_EQ(listener.count(QAccessible::ObjectDestroyed, QStringLiteral("Explosion")), 3);
    catchFruit(1);
    EXPECT_EQ(listener.count(QAccessible::NameChanged, QStringLiteral(" 2")), 1);
    EXPECT_EQ(listener.count(QAccessible::NameChanged, QStringLiteral("2")), 1);
}

// A bar that gets the focus back as a menu closes, and a new value in the
// same turn (a pick): a screen reader reads the value with the focus once
// the turn is over, so the change is not told on its own; the other bar's
// change is, and so is the bar's own in a later turn.
TEST(FocusTurnTest, AValueGivenInTheTurnThatBringsTheFocusIsNotToldAgain)
{
    QScrollBar width(Qt::Horizontal), height(Qt::Vertical);
    QAccessibleEvent focus(&width, QAccessible::Focus);
    QAccessibleValueChangeEvent widthValue(&width, 750), heightValue(&height, 500);
    Accessibility::FocusTurn turn;
    EXPECT_TRUE(turn.passes(widthValue)); // before the focus came
    EXPECT_TRUE(turn.passes(focus));
    EXPECT_FALSE(turn.passes(widthValue));
    EXPECT_TRUE(turn.passes(heightValue));
    returnToTheLoop();
    EXPECT_TRUE(turn.passes(widthValue));
}

} // namespace
