// The main dialog on the headless kit: start-up, key filter, icon, data exchange.
#include "Graphics.h"
#include "RPCApp.h"
#include "RPCDlg.h"
#include "res/Template102.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace rpc;

class MainDialog : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dlg.Create()); }
    CRPCDlg dlg;
    dk::Window& W() { return dlg.GetWindow(); }
};

TEST_F(MainDialog, StartsInTheProfilesState) {
    EXPECT_EQ(W().Caption(), "Belvane V1.1(XA/XB/XC) ORSEN");
    EXPECT_EQ(W().Text(IDC_FIRMWARE_NOTE),
              "The calculated value is applied in firmware version 5.0 or higher.");
    EXPECT_EQ(dlg.m_nChannelCount, 8);
    EXPECT_EQ(dlg.m_nChannelRadio, 1);
    EXPECT_EQ(dlg.m_bNtsc, 1);
    EXPECT_EQ(dlg.m_bPal, 0);
    EXPECT_EQ(dlg.m_bSscOn, 1);
    EXPECT_EQ(W().GetCheck(IDC_RADIO_NTSC), 1);
    EXPECT_FALSE(W().IsVisible(IDC_RADIO_NTSC));
    for (int i = 0; i < kChannelRows; ++i) {
        const bool inUse = i < 8;
        EXPECT_EQ(W().IsVisible(IDC_CAMERA_TYPE_BASE + i), inUse) << i;
        EXPECT_EQ(W().IsVisible(IDC_DATA_DAY_BASE + i), inUse) << i;
        EXPECT_EQ(W().GetCheck(IDC_ENABLE_BASE + i), 1) << i;
        // Hidden rows keep what initialisation gave them: "A2" and no frame rates yet.
        EXPECT_EQ(W().GetCurSel(IDC_CAMERA_TYPE_BASE + i), inUse ? 0 : 1) << i;
        EXPECT_EQ(W().GetCount(IDC_FRAME_RATE_BASE + i), inUse ? 9 : 0) << i;
        EXPECT_EQ(W().GetCurSel(IDC_AUDIO_BASE + i), inUse ? 1 : -1) << i;
    }
    EXPECT_EQ(W().Text(IDC_HDD_SIZE_LIST), "2 TB");
    EXPECT_EQ(W().Text(IDC_HDD_SIZE_EDIT), "500");
    EXPECT_FALSE(W().IsEnabled(IDC_HDD_SIZE_EDIT));
    EXPECT_EQ(W().Focus(), IDC_RESOLUTION_BASE);
    for (const int hidden : {IDC_LOGO, IDC_CAMERA_NOTE, IDC_DURATION_NOTE, IDC_LEGEND_GROUP,
                             IDC_LEGEND_WD1, IDC_ANALOG_VBR, IDC_H265, IDC_VIDEO_GROUP}) {
        EXPECT_FALSE(W().IsVisible(hidden)) << hidden;
    }
}

// Tab visits every control a user can set, and each radio group once at its
// checked radio, in creation order; Shift+Tab walks the same cycle backwards.
TEST_F(MainDialog, TabCycleReachesEveryControlAndEachRadioGroup) {
    for (const int radio : {IDC_RADIO_8CH, IDC_RADIO_4CH, IDC_RADIO_16CH, IDC_RADIO_HDD_TYPED}) {
        W().UserClick(radio);
        std::vector<int> expected;
        for (const auto& c : W().Controls()) {
            if (!c.visible || !c.enabled) continue;
            const bool radioStop = c.Kind() == dk::ControlKind::RadioButton && c.check != 0;
            if (radioStop || c.tmpl->Has(dk::style::kTabStop)) expected.push_back(c.Id());
        }
        // Forward from the first stop, once round.
        W().SetFocus(expected.back());
        std::vector<int> forward;
        for (std::size_t n = 0; n < expected.size(); ++n) {
            EXPECT_TRUE(dlg.UserKey(dk::VK_TAB));
            forward.push_back(W().Focus());
        }
        EXPECT_EQ(forward, expected) << radio;
        std::vector<int> backward;
        for (std::size_t n = 0; n < expected.size(); ++n) {
            backward.push_back(W().Focus());
            dlg.UserKey(dk::VK_TAB, true);
        }
        EXPECT_EQ(std::vector<int>(backward.rbegin(), backward.rend()), expected) << radio;
        EXPECT_NE(std::find(expected.begin(), expected.end(), radio), expected.end()) << radio;
    }
}

TEST_F(MainDialog, ReturnEscapeAndSpaceNeverReachTheDialogManager) {
    for (const auto key : {dk::VK_RETURN, dk::VK_ESCAPE, dk::VK_SPACE}) {
        dlg.UserKey(key);
        EXPECT_TRUE(dlg.IsOpen()) << key;
    }
    dlg.UserClose();
    EXPECT_FALSE(dlg.IsOpen());
}

// The key filter looks at key messages only: a mouse message whose wParam happens to
// be 13, 27 or 32 still goes to the dialog manager.
TEST(KeyFilter, OnlyKeyMessagesAreFiltered) {
    for (const auto key : {dk::VK_RETURN, dk::VK_ESCAPE, dk::VK_SPACE}) {
        EXPECT_TRUE(CRPCDlg::IsFilteredKey({dk::WM_KEYDOWN, key})) << key;
        EXPECT_TRUE(CRPCDlg::IsFilteredKey({dk::WM_CHAR, key})) << key;
        EXPECT_FALSE(CRPCDlg::IsFilteredKey({dk::WM_MOUSEMOVE, key})) << key;
    }
    EXPECT_FALSE(CRPCDlg::IsFilteredKey({dk::WM_KEYDOWN, 'A'}));
}

TEST(Application, StartsGraphicsLoadsTheIconAndReleasesBoth) {
    const int sessions = dk::gfx::ActiveSessions();
    {
        CRPCApp app;
        EXPECT_NE(app.m_gdiplusToken, 0U);
        EXPECT_EQ(dk::gfx::ActiveSessions(), sessions + 1);
        {
            CRPCDlg dlg;
            ASSERT_TRUE(dlg.Create());
            EXPECT_NE(dlg.m_hIcon, nullptr);
            EXPECT_EQ(dlg.GetWindow().IconId(), IDR_MAINFRAME);
            EXPECT_EQ(app.LiveIcons(), 1);
            dlg.DestroyWindow(); // OnDestroy releases the icon
            EXPECT_EQ(app.LiveIcons(), 0);
            EXPECT_EQ(dlg.m_hIcon, nullptr);
        }
        // Without a host the modal run ends at once, as a dialog that cannot be shown.
        EXPECT_EQ(app.InitInstance(), dk::FALSE);
        EXPECT_EQ(app.LiveIcons(), 0);
    }
    EXPECT_EQ(dk::gfx::ActiveSessions(), sessions);
}

TEST_F(MainDialog, DataExchangeRefreshesTheMembersFromTheRadios) {
    W().SetCheck(IDC_RADIO_8CH, 0);
    W().SetCheck(IDC_RADIO_16CH, 1);
    W().SetCheck(IDC_RADIO_PAL, 1);
    dlg.UpdateData(dk::TRUE);
    EXPECT_EQ(dlg.m_nChannelRadio, 2);
    EXPECT_EQ(dlg.m_bPal, 1);
    EXPECT_EQ(dlg.m_nChannelCount, 8) << "only the channel-count handler changes the count";
    W().SetCheck(IDC_RADIO_16CH, 0);
    dlg.UpdateData(dk::TRUE);
    EXPECT_EQ(dlg.m_nChannelRadio, -1);
    // With no radio checked the ALL box has nothing to do.
    W().UserClick(IDC_ALL_ENABLE);
    EXPECT_EQ(W().GetCheck(IDC_ENABLE_BASE), 1);
}

TEST_F(MainDialog, QualityFrameRateAndAudioPicksChangeNothingElse) {
    W().UserClick(IDC_CALCULATE);
    const auto before = W().Controls();
    W().UserPick(IDC_QUALITY_BASE + 2, 4);
    W().UserPick(IDC_FRAME_RATE_BASE + 2, 8);
    W().UserPick(IDC_AUDIO_BASE + 2, 0);
    const auto& after = W().Controls();
    int changed = 0;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (after[i].sel != before[i].sel || after[i].text != before[i].text) ++changed;
    }
    EXPECT_EQ(changed, 3);
}

} // namespace
