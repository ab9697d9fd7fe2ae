// The calculator's main dialog: its members bound to the controls of template
// 102, its routing table and data exchange. The handlers live by area: the
// channel table in table/, initialisation in profile/, CALCULATE here.
#pragma once

#include "Dialog.h"
#include "DiskPlan.h"
#include "LogoBox.h"
#include "Plan.h"
#include "Values.h"
#include "res/Resource.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace rpc {

class CCamerasDlg;
class CCompareDlg;
class CPlannerDlg;
struct Comparison;

class CRPCDlg : public dk::CDialog {
  public:
    explicit CRPCDlg(dk::CWnd* pParent = nullptr);
    ~CRPCDlg() override;
    CRPCDlg(const CRPCDlg&) = delete;
    CRPCDlg& operator=(const CRPCDlg&) = delete;

    // CALCULATE reads the typed disk size into a buffer of this many characters.
    static constexpr std::size_t kTypedSizeBuffer = 512;
    // The key filter keeps these from the dialog manager: Return, Escape and Space, as key
    // messages only, so Return and Escape never close the dialog.
    [[nodiscard]] static constexpr bool IsFilteredKey(const dk::MSG& msg) {
        return dk::IsKeyMessage(msg) && (msg.wParam == dk::VK_RETURN ||
                                         msg.wParam == dk::VK_ESCAPE || msg.wParam == dk::VK_SPACE);
    }

    // --- members, in declaration order ---
    int m_nChannelCount = 4;
    int m_nChannelRadio = 0;
    std::array<dk::CComboBox, kRowsWithAll> m_comboResolution;
    std::array<dk::CComboBox, kRowsWithAll> m_comboQuality;
    std::array<dk::CComboBox, kRowsWithAll> m_comboFrameRate;
    std::array<dk::CComboBox, kRowsWithAll> m_comboAudio;
    dk::CComboBox m_comboHddSize;
    std::array<dk::CComboBox, kRowsWithAll> m_comboCameraType;
    std::array<dk::CEdit, kChannelRows> m_edDataPerHour;
    std::array<dk::CEdit, kChannelRows> m_edDataPerDay;
    std::array<dk::CEdit, 2> m_edTotal;
    std::array<dk::CEdit, 3> m_edHddResult;
    std::array<dk::CButton, kChannelRows> m_chkChannel;
    dk::CButton m_btnCalculate;
    dk::CEdit m_edHddSizeGb;
    LogoBox m_logo;
    std::array<dk::CStatic, kChannelRows> m_stChannelLabel;
    int m_bNtsc = 0;
    int m_bPal = 0;
    int m_bSscOn = 0;
    dk::HICON m_hIcon = nullptr;

    // The commands beyond the template, registered once (calculator/Commands.cpp).
    void RegisterCommands();

    // The rows, SSC and disk source as CALCULATE reads them now (calculator/Calculate.cpp).
    // The texts of the disk sizes land in the strings the input points into: the
    // selected list entry when the list is the source, the typed size otherwise, and
    // both with bothSizes.
    void ReadEstimateInput(EstimateInput& input, std::string& listText, std::string& typedText,
                           bool bothSizes = false) const;
    // The disk planner's figures for the channel table as it stands (planner/DiskPlanner.cpp).
    [[nodiscard]] DiskPlan PlanNow() const;
    // The same against another target, number of bays, layout and spares.
    [[nodiscard]] DiskPlan PlanWith(int targetDays, int bays, DiskLayout layout, int spares) const;
    // The planner's retention target in days (kMinTargetDays to kMaxTargetDays).
    [[nodiscard]] int TargetDays() const { return m_targetDays; }
    // False (and nothing changes) for a target outside the range.
    bool SetTargetDays(int days);
    // How many disks the recorder takes (kMinBays to kMaxBays); false (and nothing
    // changes) outside the range.
    [[nodiscard]] int Bays() const { return m_bays; }
    bool SetBays(int bays);
    // How the disks are set up (a DiskLayout) and the spare disks beside them
    // (kMinSpares to kMaxSpares); false (and nothing changes) outside the range.
    [[nodiscard]] DiskLayout Layout() const { return static_cast<DiskLayout>(m_layout); }
    bool SetLayout(int layout);
    [[nodiscard]] int Spares() const { return m_spares; }
    bool SetSpares(int spares);
    // The disks installed, of the check after installation (kMinBays to kMaxBays).
    [[nodiscard]] int Installed() const { return m_installed; }
    bool SetInstalled(int disks);
    // The measurement of the check after installation: what the disks used (hundredths
    // of a gigabyte) after how long (hundredths of a day); 0 where none is entered. A
    // measurement entered or changed is dated today.
    [[nodiscard]] int UsedCentiGB() const { return m_usedCentiGB; }
    [[nodiscard]] int AfterCentiDays() const { return m_afterCentiDays; }
    [[nodiscard]] const std::string& MeasuredOn() const { return m_measuredOn; }
    bool SetUsed(int centiGB);
    bool SetAfter(int centiDays);
    bool SetMeasuredOn(std::string_view date);
    // The planner's answer taken into the dialog as a user would take it: the radio
    // of the disk's source and the list's entry (or the typed size's radio), and the
    // disks installed set to the array's; false where there is no answer.
    bool UseAnswer();
    // The site the plan is for (at most kMaxSiteCharacters characters; false and
    // nothing changes for a longer one).
    [[nodiscard]] const std::string& Site() const { return m_site; }
    bool SetSite(std::string_view site);
    // Who prepared the plan and for which customer, kept as the site is (at most
    // kMaxPersonCharacters characters each).
    [[nodiscard]] const std::string& PreparedBy() const { return m_preparedBy; }
    bool SetPreparedBy(std::string_view name);
    [[nodiscard]] const std::string& Customer() const { return m_customer; }
    bool SetCustomer(std::string_view name);
    // Each channel's camera: its name and how it records (cameras/Cameras.cpp). A name
    // keeps no control characters (as the site); false (and nothing changes) for a
    // name longer than kMaxCameraNameCharacters or a number out of its range.
    [[nodiscard]] const CameraSetups& Cameras() const { return m_cameras; }
    bool SetCameras(const CameraSetups& cameras);
    bool SetCamera(int channel, const CameraSetup& camera);
    // The channels' recording, as the planner's arithmetic takes it.
    [[nodiscard]] CameraRecordings Recordings() const;
    // The rows' sums as recorded, and each row's Data/Day in gigabytes all day (as
    // CALCULATE gives it) or as recorded; nullopt for a row not counted.
    [[nodiscard]] RecordedSums SumRecordedNow() const;
    [[nodiscard]] std::array<std::optional<double>, kEstimateRows>
    RowDays(bool recorded = false) const;
    // The Cameras window beside the dialog, made when it has none; the window while it
    // is open, else null.
    CCamerasDlg& OpenCameras();
    [[nodiscard]] CCamerasDlg* CamerasWindow() const;
    // The disk planner beside the dialog, its window made (and initialised) when it has
    // none; the Disk planner command then has the shell show it.
    CPlannerDlg& OpenPlanner();
    // The planner while its window is open, else null.
    [[nodiscard]] CPlannerDlg* Planner() const;

    // The comparison (comparison/Compare.cpp): a setup kept as A against the table as it
    // stands. Keeping the table, or a plan (refused as Open plan refuses it: the
    // message, and nothing is kept), replaces A and makes the comparison's window
    // where it has none (the commands then have the shell show it). Closing the
    // window forgets A.
    void KeepForComparison();
    [[nodiscard]] std::string KeepPlanForComparison(const Plan& plan);
    void ForgetKept();
    [[nodiscard]] bool HasKept() const { return m_kept != nullptr; }
    [[nodiscard]] const std::string& KeptSite() const;
    // A against the table as it stands, both against the planner's target and bays;
    // nullopt while nothing is kept or the comparison is closed.
    [[nodiscard]] std::optional<Comparison> CompareNow() const;
    CCompareDlg& OpenComparison();
    // The comparison while its window is open, else null.
    [[nodiscard]] CCompareDlg* ComparisonWindow() const;

    // Plans (plans/PlanApply.cpp): the choices as they stand, and a plan applied as a
    // user would apply it, then CALCULATE. A plan the lists refuse leaves the dialog
    // as it was and gives the message that names the field; "" when applied.
    [[nodiscard]] Plan CapturePlan() const;
    // A list entry as written (what plans hold) and as the lists show it: the entries
    // that are words are shown in the user's language.
    [[nodiscard]] static std::string_view ShownEntryOf(std::string_view entry);
    [[nodiscard]] static std::string SourceEntryOf(std::string_view shown);
    std::string ApplyPlan(const Plan& plan);
    // The plan file the table came from or was last kept in (its path on the desktop,
    // its name on the web; "" for none): Save plan keeps the table there again, and
    // closing asks before losing what changed since.
    [[nodiscard]] const std::string& PlanFile() const { return m_planFile; }
    // The table as it stands is what `file` holds now (just opened or kept).
    void PlanFileHolds(const std::string& file);
    // Whether the table differs from what its plan file holds; false without a file.
    [[nodiscard]] bool HasUnsavedPlan() const;
    [[nodiscard]] std::string CloseQuestion() const override;
    // Whether the figures are those of the controls as they stand: false before the
    // first CALCULATE and while any control other than the figures differs from what
    // it was when CALCULATE last ran. Out-of-date figures are drawn dimmed.
    [[nodiscard]] bool FiguresCurrent() const;

    // --- handlers and row operations ---
    // Part of the estimate (calculator/Calculate.cpp)
    void OnCalculate();
    void WriteBitrateReport();
    // Camera type and resolution lists (calculator/table/CameraTypeLists.cpp)
    void ApplyCameraType(int nRow);
    void OnCameraTypeChange(int nRow);
    void OnAllCameraTypeChange();
    // Quality, frame-rate and audio lists (calculator/table/RateLists.cpp)
    void ApplyResolution(int nRow);
    void OnResolutionChange(int nRow);
    void OnAllResolutionChange();
    // Channel count (calculator/table/ChannelCount.cpp)
    void OnChannelCount(int nID);
    void RefillFrameRateLists(int nCount);
    // ALL row and enable boxes (calculator/table/AllRow.cpp)
    void OnAllQualityChange();
    void OnAllFrameRateChange();
    void OnAllAudioChange();
    void OnChannelEnable(int nID);
    void OnAllEnable();
    // Recording options and disk-size source (calculator/table/RecordingOptions.cpp)
    void OnSscOn();
    void OnHddSizeFromList();
    void OnHddSizeTyped();
    // Window messages
    void OnDestroy() override;

    // The table of the values above beyond the controls (calculator/Values.cpp).
    [[nodiscard]] static std::span<const Value> ValueTable();

  protected:
    void DoDataExchange(dk::CDataExchange* pDX) override;
    dk::BOOL PreTranslateMessage(const dk::MSG& msg) override;
    dk::BOOL OnInitDialog() override; // calculator/profile/InitDialog.cpp
    bool SaveBeforeClose() override;
    void BeforeActionEnds() override;
    bool Dispatch(dk::Event event, int id) override;
    // For undo: the members that hold what the dialog and its planner show.
    [[nodiscard]] dk::MemberState SaveMembers() const override;
    void RestoreMembers(const dk::MemberState& members) override;

  private:
    static std::span<const dk::Route<CRPCDlg>> Routes();

    // The windows beside the dialog show what changed in the members they show.
    void BesideFollows() const;
    // A planner's number set where valid (false and nothing changes where not), and
    // the windows beside follow; a measurement's by its range (0: none), dated today.
    bool SetPlannerNumber(int& member, int value, bool valid);
    bool SetMeasure(int& member, int value, std::int64_t min, std::int64_t max);
    // A one-line text (the site, who prepared the plan, the customer) as kept, and the
    // windows beside follow; false and nothing changes when longer than max.
    bool SetLine(std::string CRPCDlg::*field, std::string_view text, std::size_t max);
    // A dialog of its own, just opened, with the plan applied as a user applies it;
    // null and the message that names the field when the lists refuse it.
    static std::unique_ptr<CRPCDlg> TryPlan(const Plan& plan, std::string& error);
    // Everything another calculator shows and holds, as one batch.
    void TakeStateOf(const CRPCDlg& other);

    int m_targetDays = kDefaultTargetDays;
    int m_bays = kDefaultBays;
    int m_layout = static_cast<int>(DiskLayout::Single);
    int m_spares = kDefaultSpares;
    int m_installed = 1;
    int m_usedCentiGB = 0;
    int m_afterCentiDays = 0;
    std::string m_measuredOn; // "YYYY-MM-DD"
    std::string m_site;
    std::string m_preparedBy;
    std::string m_customer;
    // The controls other than the figures as the last CALCULATE read them ("" before).
    std::string m_calculated;
    [[nodiscard]] std::string InputsNow() const;
    std::string m_planFile;
    std::string m_planFileBytes; // the plan as its file holds it
    CameraSetups m_cameras{};
    std::unique_ptr<CPlannerDlg> m_planner;
    std::unique_ptr<CCamerasDlg> m_cameraWindow;
    std::unique_ptr<CRPCDlg> m_kept; // A of the comparison, on a dialog of its own
    std::unique_ptr<CCompareDlg> m_compare;
};

} // namespace rpc
