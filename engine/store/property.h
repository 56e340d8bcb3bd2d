// The vocabulary of a test resource file: its object types and its property codes.
#pragma once

#include <cstdint>
#include <string_view>

namespace krv {

// The directories of the store.
namespace td {
inline constexpr std::string_view kAdaptParam = "tdAdaptParam";
inline constexpr std::string_view kBitmap = "tdBitmap";
inline constexpr std::string_view kCInfoTable = "tdCInfoTable";
inline constexpr std::string_view kCommand = "tdCommand";
inline constexpr std::string_view kDisplay = "tdDisplay";
inline constexpr std::string_view kExhibit = "tdExhibit";
inline constexpr std::string_view kFreeForm = "tdFreeForm";
inline constexpr std::string_view kGraphic = "tdGraphic";
inline constexpr std::string_view kGroup = "tdGroup";
inline constexpr std::string_view kHotArea = "tdHotArea";
inline constexpr std::string_view kInfoTable = "tdInfoTable";
inline constexpr std::string_view kItem = "tdItem";
inline constexpr std::string_view kMetafile = "tdMetafile";
inline constexpr std::string_view kObjective = "tdObjective";
inline constexpr std::string_view kOption = "tdOption";
inline constexpr std::string_view kPSection = "tdPSection";
inline constexpr std::string_view kRequiredFile = "tdRequiredFile";
inline constexpr std::string_view kScript = "tdScript";
inline constexpr std::string_view kSection = "tdSection";
inline constexpr std::string_view kSectionScores = "tdSectionScores";
inline constexpr std::string_view kSet = "tdSet";
inline constexpr std::string_view kTest = "tdTest";
inline constexpr std::string_view kWMetafile = "tdWMetafile";
}  // namespace td

inline constexpr int kPropertyCount = 247;
// The newest compiler output that the driver understands.
inline constexpr int kNewestPcodeVersion = 37;

// A code that nothing reads has no name here; PcodeTypeTable still knows how to skip it.
enum class Property : uint16_t {
  // Tests; sections and items reuse many of them.
  RecordResults = 0,
  ShowFeedback = 7,
  PassDisplay = 8,
  FailDisplay = 9,
  OrderMode = 14,
  AllowMarking = 17,
  OldPassRule = 18,
  TimeLimit = 19,
  Members = 20,
  FormLength = 22,
  PrintScript = 23,
  AllowChanges = 24,
  AllowRestart = 27,
  AllowReview = 28,
  Scored = 29,
  MixingMode = 32,
  Alternatives = 33,
  AnswerKeyMode = 36,
  ShowScore = 37,
  AllowSkipping = 38,
  SummaryDisplay = 39,
  Title = 42,
  TitleDisplay = 43,
  TestVersion = 45,
  TestRange = 52,
  SectionScoresTable = 54,
  InfoTable = 55,
  PreferredColumns = 57,
  StandardErrorTarget = 58,
  PcodeVersion = 59,
  Confidence = 60,
  SectionRange = 61,
  SectionMode = 62,
  PresentationSections = 63,
  ShowResults = 66,
  Rounding = 69,
  Mean = 71,
  StandardDeviation = 72,
  ShowSectionScores = 73,
  AcceptProbability = 74,
  PrintDisplay = 76,
  IntroPages = 77,
  SummaryPages = 78,
  HelpFile = 79,
  SectionScoresDisplay = 85,
  StandardScoreTest = 93,
  RawCut = 94,
  RawMaximum = 95,
  RawMinimum = 96,
  NoResponseScore = 111,
  ScoringMethod = 114,
  Decimals = 115,
  PassRule = 116,
  PassExpression = 117,
  AllowComments = 126,
  ReviewMode = 127,
  MinimumColors = 130,
  MinimumScreen = 132,
  ScoreConversion = 138,
  ClockPopup = 139,
  TimedAlert = 140,
  EndTestExpression = 141,
  ExitCommand = 143,   // a test's finish command
  EntryCommand = 144,  // a test's start command
  Graded = 177,
  KeepDrawnOrder = 178,
  AbilityBound = 179,
  DecisionMinimum = 180,
  ScoreRange = 202,
  PerSectionMode = 205,
  SessionTimeLimit = 206,
  SectionOption = 208,
  MaxScore = 209,
  MinScore = 210,
  CommentPeriod = 238,
  CommentPeriodMessage = 239,
  ShowAnswersInCommentPeriod = 240,
  SectionRoutes = 241,
  RouteByTestScore = 242,
  RouteRows = 243,
  RouteGroup = 244,
  ReviewQuestion = 245,
  NextCaption = 246,

  // The files that a test requires.
  VerifyFile = 227,
  VerifyAllDrives = 228,
  VerifyDate = 229,
  VerifyVariable = 230,
  VerifyTime = 231,
  VerifySubdirectories = 232,
  VerifySize = 233,
  VerifyVersionKey = 234,
  VerifyEnd = 235,

  // Sections and groups.
  Placement = 31,
  DrawCount = 44,
  ItemCounts = 53,
  SectionKind = 56,
  PresentationMembers = 64,
  Categories = 68,
  LastResponses = 70,

  // A section's rules, with If, Else and EndIf.
  RuleItem = 194,
  RuleSection = 195,
  RuleNextSection = 196,
  ElseIf = 197,
  RuleEndTest = 198,
  Rules = 199,
  EndRules = 200,

  // Items.
  Options = 2,
  CorrectFeedback = 3,
  AnyFeedback = 10,
  WrongFeedback = 12,
  EndSharedPart = 13,
  AnswerOptions = 15,
  ChoiceCount = 21,
  Resources = 25,
  ItemType = 26,
  MinAnswers = 46,
  MaxAnswers = 47,
  AnswerWidth = 51,
  NoKey = 67,
  Exhibit = 75,
  Exhibits = 97,
  EndObject = 105,
  CombinationMode = 110,
  WeightedOptions = 112,
  NoMatchScore = 113,
  AnswerFlags = 118,
  AnswerGroupCount = 123,
  AnswerGroup = 124,
  Weight = 125,
  ScoredByCommands = 145,
  Parts = 181,
  Instruction = 185,
  RewriteRule = 201,
  Objective = 204,
  SectionRefs = 211,

  // Displays.
  TextColor = 1,
  BeginDisplay = 4,
  EndDisplay = 5,
  PcxPicture = 11,
  Position = 16,
  MarkedUpText = 40,
  BackgroundColor = 49,
  FilledRectangle = 50,
  ScrollBox = 80,
  Centered = 81,
  WindowSize = 82,
  TestScoreGraph = 83,
  SectionScoreGraph = 84,
  Bitmap = 86,
  FontTable = 87,
  ColorTable = 88,
  FormattedText = 89,
  DisplayWord = 90,
  SoundButton = 91,
  FlowOffset = 92,
  ApplicationButton = 98,
  HotAreaSet = 99,
  Metafile = 104,
  PixelPosition = 106,
  FloatLeft = 119,
  FloatRight = 120,
  FloatMargin = 122,
  FloatClear = 128,
  PictureFile = 129,
  ContentWidth = 131,
  BoxStyle = 135,
  Margin = 136,
  ExhibitButton = 137,
  CommandButton = 192,
  GroupScoreGraph = 203,
  TimeRemaining = 207,
  FreeFormArea = 225,
  ApplicationButtonInDirectory = 237,

  // Hot areas and free-form areas.
  HotEllipse = 100,
  HotRectangle = 101,
  HotPolygon = 102,
  HotAreaWord = 103,
  BeginField = 212,
  EndField = 213,
  FieldBorder = 214,
  FieldMultiLine = 215,
  FieldCase = 216,
  FieldMaxLength = 217,
  FieldTextColor = 218,
  FieldBackground = 219,
  FieldFace = 220,
  FieldFamily = 221,
  FieldPitch = 222,
  FieldSize = 223,
  FieldStyle = 224,
  FieldCharacterSet = 226,

  // Commands.
  CMD_PARAMETERS = 148,
  CMD_SET_RESPONSE = 149,
  CMD_CLOSE_APP = 150,
  CMD_ITEM_STOP = 151,
  CMD_COPY_FILE = 152,
  CMD_CALL = 153,
  CMD_ABORT = 154,
  CMD_DDE_EXECUTE = 155,
  CMD_FIND_WORD = 156,
  CMD_IF = 157,
  CMD_ELSE = 158,
  CMD_END = 159,
  CMD_DDE_CONNECT = 160,
  CMD_ITEM_REVIEW = 161,
  CMD_RUN_APP = 162,
  CMD_MAIL = 164,
  CMD_NEXT_ITEM = 165,
  CMD_DDE_POKE = 166,
  CMD_PREVIOUS_ITEM = 167,
  CMD_DDE_REQUEST = 168,
  CMD_SET_SCORE = 169,
  CMD_DDE_DISCONNECT = 170,
  CMD_DDE_DISCONNECT_ALL = 171,
  CMD_MESSAGE = 173,
  CMD_ASK_YES_NO = 174,
  CMD_DELETE_FILES = 175,
  CMD_WRITE_PROFILE = 176,
  CMD_SET_COMPLETE = 182,
  CMD_EVALUATE = 183,
  CMD_MOVE_APP_WINDOW = 184,
  CMD_GET_RESPONSE = 186,
  CMD_GET_SCORE = 187,
  CMD_READ_PROFILE = 189,
  CMD_ACTIVATE_APP = 190,
  CMD_DDE_TIMEOUT = 191,
  CMD_RUN_APP_IN_DIR = 236,

  If = CMD_IF,
  Else = CMD_ELSE,
  EndIf = CMD_END,
};

// The first byte of a command's argument.
enum class ArgumentKind : uint8_t { Text = 0, Word = 1, Float = 2, Variable = 3, Long = 4 };

}  // namespace krv
