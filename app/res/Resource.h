// Identifiers of the program's resources and of the controls of template 102.
#pragma once

namespace rpc {

inline constexpr int IDD_RPC_DIALOG = 102;
inline constexpr int IDI_PROGRAM = 120;   // the program file's icon
inline constexpr int IDR_MAINFRAME = 129; // the window icon

// Channel rows 0..15; the ALL row has index 16.
inline constexpr int kChannelRows = 16;
inline constexpr int kAllRow = 16;
inline constexpr int kRowsWithAll = 17;

// Row k's control is base + k (the ALL camera type is 1018 + 16 = 1034).
inline constexpr int IDC_RESOLUTION_BASE = 1000;
inline constexpr int IDC_CAMERA_TYPE_BASE = 1018;
inline constexpr int IDC_QUALITY_BASE = 1100;
inline constexpr int IDC_FRAME_RATE_BASE = 1200;
inline constexpr int IDC_AUDIO_BASE = 1300;
inline constexpr int IDC_DATA_HOUR_BASE = 1900;
inline constexpr int IDC_DATA_DAY_BASE = 2000;
inline constexpr int IDC_ENABLE_BASE = 2400;
inline constexpr int IDC_LABEL_BASE = 2600;

inline constexpr int IDC_ALL_RESOLUTION = IDC_RESOLUTION_BASE + kAllRow;   // 1016
inline constexpr int IDC_ALL_CAMERA_TYPE = IDC_CAMERA_TYPE_BASE + kAllRow; // 1034
inline constexpr int IDC_ALL_QUALITY = IDC_QUALITY_BASE + kAllRow;         // 1116
inline constexpr int IDC_ALL_FRAME_RATE = IDC_FRAME_RATE_BASE + kAllRow;   // 1216
inline constexpr int IDC_ALL_AUDIO = IDC_AUDIO_BASE + kAllRow;             // 1316
inline constexpr int IDC_ALL_LABEL = IDC_LABEL_BASE + kAllRow;             // 2616
inline constexpr int IDC_ALL_ENABLE = 1055;

inline constexpr int IDC_LOGO = 1037;
inline constexpr int IDC_LEGEND_CIF = 1038;
inline constexpr int IDC_LEGEND_2CIF = 1039;
inline constexpr int IDC_LEGEND_D1 = 1040;
inline constexpr int IDC_HDD_SIZE_EDIT = 1041;
inline constexpr int IDC_LEGEND_CIF_LABEL = 1042;
inline constexpr int IDC_LEGEND_2CIF_LABEL = 1043;
inline constexpr int IDC_LEGEND_D1_LABEL = 1044;
inline constexpr int IDC_CHANNEL_GROUP = 1045;
inline constexpr int IDC_VIDEO_GROUP = 1047;
inline constexpr int IDC_DURATION_NOTE = 1048;
inline constexpr int IDC_GB_LABEL = 1051;
inline constexpr int IDC_LEGEND_GROUP = 1052;
inline constexpr int IDC_LEGEND_WD1 = 1053;
inline constexpr int IDC_LEGEND_WD1_LABEL = 1054;
inline constexpr int IDC_ANALOG_VBR = 1056;
inline constexpr int IDC_FIRMWARE_NOTE = 1059;
inline constexpr int IDC_CAMERA_NOTE = 1060;
inline constexpr int IDC_H265 = 1062;
inline constexpr int IDC_SSC_ON = 1063;
inline constexpr int IDC_HDD_SIZE_LIST = 1400;
inline constexpr int IDC_TOTAL_HOUR = 2100;
inline constexpr int IDC_TOTAL_DAY = 2101;
inline constexpr int IDC_HDD_USED = 2200;
inline constexpr int IDC_HDD_HOURS = 2201;
inline constexpr int IDC_HDD_DAYS = 2202;
inline constexpr int IDC_CALCULATE = 2300;
inline constexpr int IDC_RADIO_4CH = 2500;
inline constexpr int IDC_RADIO_8CH = 2501;
inline constexpr int IDC_RADIO_16CH = 2502;
inline constexpr int IDC_RADIO_HDD_LIST = 2503;
inline constexpr int IDC_RADIO_HDD_TYPED = 2504;
inline constexpr int IDC_RADIO_NTSC = 2700;
inline constexpr int IDC_RADIO_PAL = 2701;

// Commands beyond the template. Below 0xF000 and multiples of 16, so that a Windows
// system menu can carry them beside its own.
inline constexpr int IDM_COPY_ESTIMATE = 0x0110;
inline constexpr int IDM_DISK_PLANNER = 0x0120;
inline constexpr int IDM_OPEN_PLAN = 0x0130;
inline constexpr int IDM_SAVE_PLAN = 0x0140;
inline constexpr int IDM_COPY_LINK = 0x0150;
inline constexpr int IDM_PRINT = 0x0160;
inline constexpr int IDM_KEEP_COMPARISON = 0x0170;
inline constexpr int IDM_COMPARE_PLAN = 0x0180;
inline constexpr int IDM_SHARE_LINK = 0x0190;
inline constexpr int IDM_EXPORT = 0x01A0;
inline constexpr int IDM_CAMERAS = 0x01B0;
inline constexpr int IDM_SAVE_PLAN_AS = 0x01C0;
inline constexpr int IDM_EXIT = 0x01D0;
inline constexpr int IDM_HELP_FIGURES = 0x01E0;
inline constexpr int IDM_ABOUT = 0x01F0;

// The disk planner, a modeless dialog beside the calculator, and its controls.
inline constexpr int IDD_DISK_PLANNER = 103;
inline constexpr int IDC_PLAN_SITE = 3000; // the site's name, kept with a plan
inline constexpr int IDC_PLAN_ROWS = 3001;
inline constexpr int IDC_PLAN_MB_PER_HOUR = 3002;
inline constexpr int IDC_PLAN_GB_PER_DAY = 3003;
inline constexpr int IDC_PLAN_MBIT_PER_SECOND = 3004;
inline constexpr int IDC_PLAN_TARGET = 3005; // an edit of digits, with an up-down beside it
inline constexpr int IDC_PLAN_TARGET_TB = 3006;
inline constexpr int IDC_PLAN_DISKS =
    3007; // a list view: HDD Size | Hours | Days | bar | count | Usable | Notes
inline constexpr int IDC_PLAN_BAYS = 3008;   // an edit of digits, with an up-down beside it
inline constexpr int IDC_PLAN_ANSWER = 3009; // the answer in one line
// Beside the target and the bays: their range, while the field holds a number outside it.
inline constexpr int IDC_PLAN_TARGET_RANGE = 3010;
inline constexpr int IDC_PLAN_BAYS_RANGE = 3011;
inline constexpr int IDC_PLAN_LAYOUT = 3012; // a drop-down list: single disks, mirror, RAID
inline constexpr int IDC_PLAN_SPARES = 3013; // an edit of digits, with an up-down beside it
inline constexpr int IDC_PLAN_SPARES_RANGE = 3014;
inline constexpr int IDC_PLAN_USE = 3015; // takes the answer's disk into the dialog
// The check after installation: the disks installed and what they used after some days
// (edits), and the figures and verdict that follow.
inline constexpr int IDC_PLAN_INSTALLED = 3016;
inline constexpr int IDC_PLAN_INSTALLED_RANGE = 3017;
inline constexpr int IDC_PLAN_USED = 3018;
inline constexpr int IDC_PLAN_AFTER = 3019;
inline constexpr int IDC_PLAN_MEASURE_RANGE = 3020;
inline constexpr int IDC_PLAN_CHECK_DISKS = 3021;
inline constexpr int IDC_PLAN_CHECK_USABLE = 3022;
inline constexpr int IDC_PLAN_MEASURED = 3023;
inline constexpr int IDC_PLAN_ESTIMATED = 3024;
inline constexpr int IDC_PLAN_DIFFERENCE = 3025;
inline constexpr int IDC_PLAN_FORECAST = 3026;
inline constexpr int IDC_PLAN_VERDICT = 3027;
// Who prepared the plan and for whom (one line each, beside the site, kept with a plan).
inline constexpr int IDC_PLAN_PREPARED = 3028;
inline constexpr int IDC_PLAN_CUSTOMER = 3029;

// The comparison of a setup kept (A) with the table as it stands (B), beside the
// calculator, and its controls.
inline constexpr int IDD_COMPARISON = 104;
inline constexpr int IDC_CMP_WHAT = 4000;     // what A and B are, with the site of A
inline constexpr int IDC_CMP_TARGET = 4001;   // the retention target both sides share
inline constexpr int IDC_CMP_TOTALS = 4002;   // a list view: figure | A | B | Change
inline constexpr int IDC_CMP_CHANNELS = 4003; // a list view: CH# | A | B | Change | Notes | Name
inline constexpr int IDC_CMP_DISKS = 4004;    // a list view: HDD Size | A days | B days | Change

// The cameras beside the calculator: a row per channel (control base + channel, 0-15)
// and an ALL row (base + kAllRow) that sets every row of the channel count.
inline constexpr int IDD_CAMERAS = 105;
inline constexpr int IDC_CAM_LABEL_BASE = 5000;    // "CH# n", "ALL"
inline constexpr int IDC_CAM_NAME_BASE = 5020;     // a name of one line (no ALL)
inline constexpr int IDC_CAM_MODE_BASE = 5040;     // Continuous, Motion, Schedule
inline constexpr int IDC_CAM_NUMBER_BASE = 5060;   // percent on motion, hours on a schedule
inline constexpr int IDC_CAM_UNIT_BASE = 5080;     // what the number counts
inline constexpr int IDC_CAM_KEPT_BASE = 5100;     // days kept; empty for the target
inline constexpr int IDC_CAM_DAY_BASE = 5120;      // Data/Day as CALCULATE gives it (no ALL)
inline constexpr int IDC_CAM_RECORDED_BASE = 5140; // Data/Day as recorded (no ALL)
inline constexpr int IDC_CAM_TOTAL_DAY = 5160;
inline constexpr int IDC_CAM_TOTAL_RECORDED = 5161;
inline constexpr int IDC_CAM_RANGE = 5162; // what a field takes, while it holds anything else
inline constexpr int IDC_CAM_NOTE = 5163;  // what an empty "Kept" means

} // namespace rpc
