// The real window, offscreen: size, rendering, names, keys and closing.
#include "AppView.h"
#include "EstimateTable.h"
#include "RPCApp.h"
#include "RPCDlg.h"
#include "res/Template102.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <QMenuBar>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <QAccessible>
#include <QHash>

namespace {

using namespace rpc;

class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dlg.Create());
        view = std::make_unique<dk::qt::QtDialogView>(dlg, CalculatorViewResources());
        view->ShowCentred();
        QApplication::processEvents();
    }
    void TearDown() override { view.reset(); }

    template <class T> T* Widget(int id) { return qobject_cast<T*>(view->WidgetOf(id)); }

    CRPCApp app; // loads the icons
    CRPCDlg dlg;
    std::unique_ptr<dk::qt::QtDialogView> view;
};

TEST_F(Window, HasTheTemplatesPixelSize) {
    const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    const auto units = dk::qt::DialogUnits::ForDpi(dpi);
    // The dialog's client area; the window shows it whole where the screen holds it.
    const QWidget* surface = view->ScrollArea()->widget();
    EXPECT_EQ(surface->size(), QSize(units.X(479), units.Y(522)));
    if (dpi == 96.0) {
        EXPECT_EQ(surface->size(), QSize(718, 848));
    }
    const QRect area = view->screen()->availableGeometry();
    // The menu bar stands above the client area, as a Windows dialog's menu does.
    const auto* bar = view->findChild<const QMenuBar*>(QStringLiteral("menubar"));
    ASSERT_NE(bar, nullptr);
    if (area.height() >= surface->height() && area.width() >= surface->width()) {
        EXPECT_EQ(view->size(), surface->size() + QSize(0, bar->height()));
        EXPECT_EQ(view->ScrollArea()->geometry().top(), bar->geometry().bottom() + 1);
    }
    const QRect calculate = view->WidgetOf(IDC_CALCULATE)->geometry();
    EXPECT_EQ(calculate.topLeft(), QPoint(units.X(251), units.Y(436)));

    const QImage shot = view->ScrollArea()->widget()->grab().toImage();
    EXPECT_EQ(shot.size(), surface->size());
    // The picture stays in the build folder for the eye, wherever the test runs from.
    const QString path =
        QDir(QString::fromUtf8(RPC_TEST_OUTPUT_DIR)).filePath(QStringLiteral("rpc-window.png"));
    EXPECT_TRUE(shot.save(path));
    // Not a blank picture: the controls drew something.
    QSet<QRgb> colours;
    for (int y = 0; y < shot.height(); y += 7) {
        for (int x = 0; x < shot.width(); x += 7)
            colours.insert(shot.pixel(x, y));
    }
    EXPECT_GT(colours.size(), 3);
}

TEST_F(Window, ShowsTheStartingState) {
    EXPECT_EQ(view->windowTitle().toStdString(), "Belvane V1.1(XA/XB/XC) ORSEN");
    EXPECT_FALSE(view->windowIcon().isNull());
    EXPECT_TRUE(view->WidgetOf(IDC_CAMERA_TYPE_BASE + 7)->isVisible());
    EXPECT_FALSE(view->WidgetOf(IDC_CAMERA_TYPE_BASE + 8)->isVisible());
    EXPECT_EQ(Widget<QComboBox>(IDC_HDD_SIZE_LIST)->currentText(), QStringLiteral("2 TB"));
    EXPECT_FALSE(view->WidgetOf(IDC_HDD_SIZE_EDIT)->isEnabled());
    EXPECT_FALSE(view->WidgetOf(IDC_LOGO)->isVisible());
}

QString SpokenName(QWidget* w) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    return iface != nullptr ? iface->text(QAccessible::Name) : QString();
}

TEST_F(Window, EveryControlHasItsIdentifierAndASpokenName) {
    QHash<QString, int> byName;
    for (const auto& control : Template102().controls) {
        if (control.id == dk::kNoId) continue;
        QWidget* w = view->WidgetOf(control.id);
        ASSERT_NE(w, nullptr) << control.id;
        EXPECT_EQ(w->objectName(), QString::number(control.id));
        if (control.id == IDC_LOGO) continue;
        const QString name = SpokenName(w);
        EXPECT_FALSE(name.isEmpty()) << control.id;
        if (w->isVisible()) {
            EXPECT_FALSE(byName.contains(name))
                << name.toStdString() << " names " << control.id << " and " << byName[name];
            byName.insert(name, control.id);
        }
    }
    struct Named {
        int id;
        const char* name;
    };
    const Named named[] = {
        {IDC_CAMERA_TYPE_BASE + 2, "CH# 3 Camera Type"},
        {IDC_ALL_FRAME_RATE, "ALL Frame rate"},
        {IDC_DATA_HOUR_BASE, "CH# 1 Data/Hour(Mbyte)"},
        {IDC_TOTAL_HOUR, "Total Data/Hour(Mbyte)"},
        {IDC_HDD_USED, "HDD Size used"},
        {IDC_CALCULATE, "CALCULATE"},
        {IDC_RADIO_16CH, "16CH"},
        {IDC_LABEL_BASE + 2, "CH# 3"},
        {IDC_FIRMWARE_NOTE, "The calculated value is applied in firmware version 5.0 or higher."},
    };
    for (const auto& n : named) {
        EXPECT_EQ(SpokenName(view->WidgetOf(n.id)), QString::fromUtf8(n.name)) << n.id;
    }
}

TEST_F(Window, ScreenReadersGetRolesAndValues) {
    auto* calculate = Widget<QPushButton>(IDC_CALCULATE);
    QTest::mouseClick(calculate, Qt::LeftButton, Qt::NoModifier, calculate->rect().center());
    struct Case {
        int id;
        QAccessible::Role role;
        const char* value; // what the Text interface reads, or null for none
    };
    const Case cases[] = {
        {IDC_RESOLUTION_BASE, QAccessible::ComboBox, "1920x1080"},
        {IDC_HDD_SIZE_LIST, QAccessible::ComboBox, "2 TB"},
        {IDC_RADIO_8CH, QAccessible::RadioButton, nullptr},
        {IDC_RADIO_HDD_TYPED, QAccessible::RadioButton, nullptr},
        {IDC_DATA_HOUR_BASE, QAccessible::EditableText, "2754.18"},
        {IDC_DATA_DAY_BASE, QAccessible::EditableText, "66.10"},
        {IDC_TOTAL_HOUR, QAccessible::EditableText, "22033.44"},
        {IDC_LABEL_BASE, QAccessible::StaticText, nullptr},
        {IDC_ENABLE_BASE, QAccessible::CheckBox, nullptr},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view->WidgetOf(c.id));
        ASSERT_NE(iface, nullptr) << c.id;
        EXPECT_EQ(iface->role(), c.role) << c.id;
        QAccessibleTextInterface* text = iface->textInterface();
        EXPECT_EQ(text != nullptr, c.value != nullptr) << c.id;
        if (text != nullptr && c.value != nullptr) {
            EXPECT_EQ(text->text(0, text->characterCount()), QString::fromUtf8(c.value)) << c.id;
        }
    }
    QAccessibleInterface* radio =
        QAccessible::queryAccessibleInterface(view->WidgetOf(IDC_RADIO_8CH));
    EXPECT_TRUE(radio->state().checked);
    EXPECT_FALSE(radio->state().readOnly);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view.get())->role(), QAccessible::Dialog);
    // The radio's press action is a click: the kit checks it and runs its handler.
    radio = QAccessible::queryAccessibleInterface(view->WidgetOf(IDC_RADIO_16CH));
    radio->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(dlg.m_nChannelCount, 16);
    EXPECT_TRUE(radio->state().checked);
}

TEST_F(Window, ClicksGoThroughTheModel) {
    auto* box = Widget<QCheckBox>(IDC_ENABLE_BASE + 3);
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    EXPECT_EQ(dlg.GetWindow().GetCheck(IDC_ENABLE_BASE + 3), 0);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(view->WidgetOf(IDC_QUALITY_BASE + 3)->isEnabled());
    auto* button = Widget<QPushButton>(IDC_CALCULATE);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    EXPECT_EQ(dlg.GetWindow().Text(IDC_TOTAL_HOUR), "19279.26");
}

TEST_F(Window, CtrlCCopiesAnEditsSelectionElseTheEstimate) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // In the field the user types into, Ctrl+C copies the field's selection.
    auto* typed = Widget<QRadioButton>(IDC_RADIO_HDD_TYPED);
    QTest::mouseClick(typed, Qt::LeftButton, Qt::NoModifier, typed->rect().center());
    auto* edit = Widget<QLineEdit>(IDC_HDD_SIZE_EDIT);
    ASSERT_TRUE(edit->isEnabled());
    QTest::mouseClick(edit, Qt::LeftButton);
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("750"));
    edit->selectAll();
    clipboard->clear();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text(), QStringLiteral("750"));
    // With nothing selected there is nothing of the field's to copy: the estimate goes.
    edit->deselect();
    clipboard->clear();
    QTest::keyClick(edit, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard->text().toStdString(), EstimateAsTable(dlg));

    // Anywhere else it copies the table, on a read-only output as well.
    auto* button = Widget<QPushButton>(IDC_CALCULATE);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    for (QWidget* target : {static_cast<QWidget*>(button), view->WidgetOf(IDC_TOTAL_HOUR)}) {
        target->setFocus();
        clipboard->clear();
        QTest::keyClick(target, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard->text().toStdString(), EstimateAsTable(dlg));
        EXPECT_TRUE(clipboard->text().contains(QStringLiteral("\t750 GB\n")));
    }
}

TEST(FitToWorkArea, KeepsTheTitleBarOnScreenAndShrinksToTheWorkArea) {
    const QMargins frame(4, 30, 4, 4);
    const QSize dialog(718, 848);
    struct Case {
        const char* name;
        QRect area;
        QRect expected; // client rectangle
    };
    const Case cases[] = {
        {"fits: centred, unchanged", {0, 0, 1920, 1050}, {601, 114, 718, 848}},
        {"1366x768 with a 40 px panel", {0, 0, 1366, 728}, {324, 30, 718, 694}},
        {"1024x768, panel on top", {0, 32, 1024, 736}, {153, 62, 718, 702}},
        {"second screen to the right", {1920, 0, 1280, 1024}, {2201, 101, 718, 848}},
        {"narrower than the dialog", {0, 0, 640, 480}, {4, 30, 632, 446}},
    };
    for (const Case& c : cases) {
        const QRect placed = dk::qt::FitToWorkArea(dialog, c.area, frame);
        EXPECT_EQ(placed, c.expected) << c.name;
        EXPECT_GE(placed.top() - frame.top(), c.area.top()) << c.name;
        EXPECT_LE(placed.bottom() + frame.bottom(), c.area.bottom()) << c.name;
    }
}

// Run on real screens of 1024x768 and 1366x768 (Xvfb) as well as offscreen.
TEST_F(Window, OnAnyScreenTheTitleBarIsVisibleAndCalculateCanBeReached) {
    const QRect area = view->screen()->availableGeometry();
    const QRect frame = view->frameGeometry();
    EXPECT_GE(frame.top(), area.top());
    EXPECT_GE(frame.left(), area.left());
    EXPECT_LE(frame.bottom(), area.bottom());
    EXPECT_LE(frame.right(), area.right());

    // The keyboard reaches CALCULATE with Tab, and the window scrolls to show it.
    auto* button = Widget<QPushButton>(IDC_CALCULATE);
    for (int presses = 0; presses < 200 && view->focusWidget() != button; ++presses) {
        QWidget* focus = view->focusWidget() != nullptr ? view->focusWidget() : view.get();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    ASSERT_EQ(view->focusWidget(), button);
    QApplication::processEvents();
    const QRect viewport = view->ScrollArea()->viewport()->rect();
    const QRect shown(button->mapTo(view->ScrollArea()->viewport(), QPoint(0, 0)), button->size());
    EXPECT_TRUE(viewport.contains(shown)) << "CALCULATE scrolled into view";
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    EXPECT_EQ(dlg.GetWindow().Text(IDC_TOTAL_HOUR), "22033.44");
    EXPECT_EQ(dlg.GetWindow().Text(IDC_HDD_HOURS), "90.77 Hour");
}

TEST_F(Window, AnOutputTheKeyboardReachesShowsAFocusFrame) {
    QWidget* output = view->WidgetOf(IDC_TOTAL_HOUR);
    view->WidgetOf(IDC_CALCULATE)->setFocus();
    QApplication::processEvents();
    const QImage without = output->grab().toImage();
    // Tab from CALCULATE reaches the first output in creation order.
    QTest::keyClick(view->WidgetOf(IDC_CALCULATE), Qt::Key_Tab);
    ASSERT_TRUE(output->hasFocus());
    const QImage with = output->grab().toImage();
    EXPECT_NE(with, without);
    if (const char* dir = std::getenv("RPC_SCREENSHOT_DIR")) {
        with.save(QDir(QString::fromUtf8(dir)).filePath(QStringLiteral("output-focus.png")));
    }
}

// What the planner shows and how its keys work is the scenario files' (planner,
// planner_keys); here what only a real window has: where it stands, and one window.
TEST_F(Window, CtrlDOpensThePlannerBesideTheDialogAndOnlyOnce) {
    QTest::keyClick(view->WidgetOf(IDC_CALCULATE), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(view->OwnedViews().size(), 1U);
    dk::qt::QtDialogView* planner = view->OwnedViews().front();
    EXPECT_TRUE(planner->isVisible());
    EXPECT_EQ(planner->windowTitle(), QStringLiteral("Disk planner"));
    EXPECT_TRUE(view->isVisible()) << "not modal: the dialog stays";
    EXPECT_EQ(planner->parentWidget(), view.get()) << "owned by the dialog's window";
    // On the screen, and beside the dialog where the screen has room on either side.
    const QRect area = view->screen()->availableGeometry();
    const QRect dialogFrame = view->frameGeometry();
    EXPECT_TRUE(area.contains(planner->frameGeometry())) << "inside the work area";
    ASSERT_GT(std::max(area.right() - dialogFrame.right(), dialogFrame.left() - area.left()),
              planner->frameGeometry().width())
        << "the test screen has room beside the dialog";
    EXPECT_FALSE(planner->frameGeometry().intersects(dialogFrame)) << "beside the dialog";
    // A second Ctrl+D, from inside the planner, brings the same window forward.
    QTest::keyClick(planner->WidgetOf(IDC_PLAN_SITE), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(view->OwnedViews().size(), 1U);
    EXPECT_EQ(view->OwnedViews().front(), planner);
    if (const char* dir = std::getenv("RPC_SCREENSHOT_DIR")) {
        planner->grab().save(QDir(QString::fromUtf8(dir)).filePath(QStringLiteral("planner.png")));
    }
    // Escape closes the window itself; Ctrl+D makes a new one.
    QTest::keyClick(planner->WidgetOf(IDC_PLAN_SITE), Qt::Key_Escape);
    EXPECT_TRUE(view->OwnedViews().empty());
    QApplication::processEvents();
    QTest::keyClick(view->WidgetOf(IDC_CALCULATE), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(view->OwnedViews().size(), 1U);
    EXPECT_TRUE(view->OwnedViews().front()->isVisible());
}

// A window beside the dialog may be made wider (its list widens with it, never
// narrower than the template) and opens again where and as large as it was left; a
// second window never opens over the first.
TEST_F(Window, SideWindowsWidenKeepTheirPlacesAndNeverHideEachOther) {
    QTest::keyClick(view->WidgetOf(IDC_CALCULATE), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(view->OwnedViews().size(), 1U);
    dk::qt::QtDialogView* planner = view->OwnedViews().front();
    QWidget* list = planner->WidgetOf(IDC_PLAN_DISKS);
    const int listWidth = list->width();
    const QSize least = planner->size();
    planner->resize(least.width() + 150, least.height());
    QApplication::processEvents();
    EXPECT_EQ(list->width(), listWidth + 150);
    planner->resize(least.width() - 100, least.height());
    QApplication::processEvents();
    EXPECT_EQ(planner->width(), least.width()) << "never narrower than its template";
    planner->resize(least.width() + 150, least.height());
    QApplication::processEvents();
    const QRect left = planner->geometry();
    QTest::keyClick(planner->WidgetOf(IDC_PLAN_SITE), Qt::Key_Escape);
    QApplication::processEvents();
    QTest::keyClick(view->WidgetOf(IDC_CALCULATE), Qt::Key_D, Qt::ControlModifier);
    ASSERT_EQ(view->OwnedViews().size(), 1U);
    planner = view->OwnedViews().front();
    EXPECT_EQ(planner->geometry(), left) << "where and as large as it was left";
    EXPECT_EQ(planner->WidgetOf(IDC_PLAN_DISKS)->width(), listWidth + 150);
    // The cameras beside it: not over the planner (the test screen leaves room for both).
    QTest::keyClick(view->WidgetOf(IDC_CALCULATE), Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(view->OwnedViews().size(), 2U);
    dk::qt::QtDialogView* cameras = view->OwnedViews().back();
    EXPECT_FALSE(cameras->frameGeometry().intersects(planner->frameGeometry()))
        << "cameras " << cameras->frameGeometry().x() << "," << cameras->frameGeometry().y();
    EXPECT_TRUE(view->screen()->availableGeometry().contains(cameras->frameGeometry()));
}

// The Cameras window stands beside the dialog on a 1920-pixel screen, its fields named
// by row and column; a name typed in it goes to the calculator.
TEST_F(Window, CtrlMOpensTheCamerasBesideTheDialog) {
    QTest::keyClick(view->WidgetOf(IDC_CALCULATE), Qt::Key_M, Qt::ControlModifier);
    ASSERT_EQ(view->OwnedViews().size(), 1U);
    dk::qt::QtDialogView* cameras = view->OwnedViews().front();
    EXPECT_TRUE(cameras->isVisible());
    EXPECT_EQ(cameras->windowTitle(), QStringLiteral("Cameras"));
    const QRect area = view->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(cameras->frameGeometry())) << "inside the work area";
    EXPECT_FALSE(cameras->frameGeometry().intersects(view->frameGeometry())) << "beside the dialog";
    EXPECT_EQ(cameras->WidgetOf(IDC_CAM_NAME_BASE + 2)->accessibleName(),
              QStringLiteral("CH# 3 Name"));
    EXPECT_EQ(cameras->WidgetOf(IDC_CAM_KEPT_BASE + kAllRow)->accessibleName(),
              QStringLiteral("ALL Kept (days)"));
    QTest::keyClicks(cameras->WidgetOf(IDC_CAM_NAME_BASE), QStringLiteral("Entrance"));
    EXPECT_EQ(dlg.Cameras()[0].name, "Entrance");
    if (const char* dir = std::getenv("RPC_SCREENSHOT_DIR")) {
        // The picture in docs/: a camera on motion, one on a schedule kept longer.
        dlg.SetCamera(1, {"Yard", {RecordMode::Motion, 30, 12, std::nullopt}});
        dlg.SetCamera(2, {"Loading bay", {RecordMode::Schedule, 30, 12, 90}});
        QApplication::processEvents();
        cameras->grab().save(QDir(QString::fromUtf8(dir)).filePath(QStringLiteral("cameras.png")));
    }
}

TEST_F(Window, APlanDroppedOnTheWindowOpensAndABadOneIsRefusedWithAMessage) {
    // A plan of sixteen rows, made on a dialog of its own.
    CRPCDlg source;
    ASSERT_TRUE(source.Create());
    source.GetWindow().UserClick(IDC_RADIO_16CH);
    source.GetWindow().UserPick(IDC_CAMERA_TYPE_BASE + 9, 5);
    const QString dir = QDir::tempPath() + QStringLiteral("/rpc-plan-test");
    QDir().mkpath(dir);
    const QString good = dir + QStringLiteral("/good.rpcplan");
    const QString bad = dir + QStringLiteral("/bad.rpcplan");
    auto write = [](const QString& path, const std::string& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    };
    write(good, WritePlan(source.CapturePlan()));
    write(bad, R"({"format": "rpc-plan", "version": 7})");

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(good)});
    const QPointF at = view->rect().center();
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view.get(), &drop);
    EXPECT_EQ(dlg.m_nChannelCount, 16);
    EXPECT_EQ(Widget<QComboBox>(IDC_CAMERA_TYPE_BASE + 9)->currentText(), QStringLiteral("4K"));
    EXPECT_FALSE(dlg.GetWindow().Text(IDC_TOTAL_HOUR).empty()) << "CALCULATE ran";

    std::string message;
    view->SetMessageSink([&message](std::string_view text) { message = text; });
    const std::string before = WritePlan(dlg.CapturePlan());
    EXPECT_TRUE(view->RunCommandWithFile(IDM_OPEN_PLAN, dk::qt::FromQt(bad)));
    EXPECT_EQ(
        message,
        "the plan's version 7 is newer than this calculator reads (4): update the calculator");
    EXPECT_EQ(WritePlan(dlg.CapturePlan()), before);
    QDir(dir).removeRecursively();
}

TEST_F(Window, ReturnAndEscapeLeaveItOpenAndTheCloseBoxEndsIt) {
    for (QWidget* target : {view->WidgetOf(IDC_RESOLUTION_BASE), view->WidgetOf(IDC_CALCULATE),
                            static_cast<QWidget*>(view.get())}) {
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Escape);
        QTest::keyClick(target, Qt::Key_Enter);
    }
    QApplication::processEvents();
    EXPECT_TRUE(dlg.IsOpen());
    EXPECT_TRUE(view->isVisible());
    EXPECT_TRUE(view->close());
    EXPECT_FALSE(dlg.IsOpen());
}

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // These tests run offscreen unless told otherwise, on a screen of 1920x1080 (the
    // plugin's own is 800x600): room for the whole dialog and for the disk planner
    // beside it, so those checks run.
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" RPC_OFFSCREEN_SCREEN);
    }
    QApplication application(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Windows")));
    return RUN_ALL_TESTS();
}

namespace rpc {
namespace {

// How many pixels each text of the calculator's window, its disk planner and its
// comparison (B of sixteen channels) needs beyond its control, list cells included, as Qt lays it
// out with the window's font: by the text's place (window, kind and position, the same in every
// language).
std::map<std::string, int> Overflows(const std::string& code) {
    CRPCApp app;
    app.UseLanguage(std::vector<std::string>{code});
    CRPCDlg dlg;
    EXPECT_TRUE(dlg.Create());
    dk::qt::QtDialogView view(dlg, CalculatorViewResources());
    view.ShowCentred();
    QApplication::processEvents();
    // The planner, the comparison and the cameras of the table as it stands, beside it.
    QTest::keyClick(view.WidgetOf(IDC_CALCULATE), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(view.WidgetOf(IDC_CALCULATE), Qt::Key_K, Qt::ControlModifier);
    // B of sixteen channels, so that the comparison's rows say what only B counts.
    dlg.GetWindow().UserClick(IDC_RADIO_16CH);
    // The cameras, one on motion and one on a schedule, so that their units show.
    QTest::keyClick(view.WidgetOf(IDC_CALCULATE), Qt::Key_M, Qt::ControlModifier);
    dlg.SetCamera(0, {"", {RecordMode::Motion, 30, 12, 90}});
    dlg.SetCamera(1, {"", {RecordMode::Schedule, 30, 12, std::nullopt}});
    QApplication::processEvents();
    std::vector<dk::qt::QtDialogView*> views{&view};
    for (dk::qt::QtDialogView* owned : view.OwnedViews())
        views.push_back(owned);
    EXPECT_EQ(views.size(), 4U);
    std::map<std::string, int> over;
    for (std::size_t v = 0; v < views.size(); ++v) {
        const auto note = [&over, v](const QWidget* w, int need, int have) {
            const std::string place = std::to_string(v) + ": " + w->metaObject()->className() +
                                      " at " + std::to_string(w->x()) + "," +
                                      std::to_string(w->y());
            over[place] = std::max(0, need - have);
        };
        for (QWidget* w : views[v]->ScrollArea()->widget()->findChildren<QWidget*>(
                 QString(), Qt::FindDirectChildrenOnly)) {
            const QFontMetrics fm = w->fontMetrics();
            if (auto* label = qobject_cast<QLabel*>(w)) {
                if (label->text().isEmpty() || !label->pixmap().isNull()) continue;
                if (label->wordWrap()) {
                    note(w, label->heightForWidth(label->contentsRect().width()), label->height());
                } else {
                    int widest = 0;
                    for (const QString& line : label->text().split(QLatin1Char('\n')))
                        widest = std::max(widest, fm.horizontalAdvance(line.trimmed()));
                    note(w, widest, label->contentsRect().width());
                }
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                if (!button->text().isEmpty()) note(w, button->sizeHint().width(), button->width());
            } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
                // The title stands between the frame's corners.
                note(w, fm.horizontalAdvance(group->title()) + 2 * fm.averageCharWidth(),
                     group->width());
            } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
                QStyleOptionComboBox option;
                option.initFrom(combo);
                const int room = combo->style()
                                     ->subControlRect(QStyle::CC_ComboBox, &option,
                                                      QStyle::SC_ComboBoxEditField, combo)
                                     .width();
                int widest = 0;
                for (int i = 0; i < combo->count(); ++i)
                    widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
                note(w, widest, room);
            } else if (auto* table = qobject_cast<QTableWidget*>(w)) {
                // Each column's heading, as the header lays it out in its section.
                QHeaderView* header = table->horizontalHeader();
                for (int c = 0; c < table->columnCount(); ++c) {
                    const QTableWidgetItem* item = table->horizontalHeaderItem(c);
                    if (item == nullptr) continue;
                    const std::string place = std::to_string(v) + ": column " + std::to_string(c) +
                                              " of the list at " + std::to_string(w->x()) + "," +
                                              std::to_string(w->y());
                    const int need = header->fontMetrics().horizontalAdvance(item->text()) +
                                     2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin);
                    over[place] = std::max(0, need - header->sectionSize(c));
                    // Each cell of the column, in its own font (bold where the row stands out).
                    for (int r = 0; r < table->rowCount(); ++r) {
                        const QTableWidgetItem* cell = table->item(r, c);
                        if (cell == nullptr) continue;
                        const int cellNeed =
                            QFontMetrics(cell->font()).horizontalAdvance(cell->text()) +
                            2 * table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 2;
                        over[place + " row " + std::to_string(r)] =
                            std::max(0, cellNeed - table->columnWidth(c));
                    }
                }
            }
        }
    }
    return over;
}

// Qt's own dialogs speak the chosen language where the system has Qt's words for it
// (their buttons, as a file or print dialog shows them), and English stays English.
TEST(QtWords, FollowTheChosenLanguage) {
    const auto cancel = [] {
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        return box.button(QDialogButtonBox::Cancel)->text();
    };
    const QString english = cancel();
    EXPECT_EQ(InstallQtTranslations("en"), nullptr);
    const std::unique_ptr<QTranslator> german = InstallQtTranslations("de");
    ASSERT_NE(german, nullptr) << "Qt's German words are installed with the packages";
    EXPECT_EQ(cancel().remove(QLatin1Char('&')), QStringLiteral("Abbrechen"));
    QApplication::removeTranslator(german.get());
    EXPECT_EQ(cancel(), english);
    EXPECT_EQ(InstallQtTranslations("xx"), nullptr);
}

// A translation is never wider than its control where the English fits, and never
// wider than the English where the English itself does not.
TEST(TextsFit, InEveryLanguage) {
    const std::map<std::string, int> english = Overflows("en");
    ASSERT_GT(english.size(), 40U);
    for (const char* code : {"de", "fr", "es", "it", "pl", "pt_BR"}) {
        const std::map<std::string, int> other = Overflows(code);
        EXPECT_EQ(other.size(), english.size()) << code;
        for (const auto& [place, pixels] : other) {
            const auto it = english.find(place);
            const int allowed = it == english.end() ? 0 : it->second;
            EXPECT_LE(pixels, allowed) << code << ": the text of the " << place << " needs "
                                       << pixels << " px more than its control has";
        }
    }
}

} // namespace
} // namespace rpc
