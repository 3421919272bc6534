// The level editor's save and load on the real board: the file format to the
// letter, every shape kept, negative and far-out places refused, a whole file or none.
#include <filesystem>

#include "board_fixture.h"
#include "common/working_folder.h"
#include "levels/level_text.h"

namespace board_test {
namespace {

using test::WorkingFolder;

struct FieldCase {
  float value;
  const char* position;  // PositionToString of (v, v, v), first field
  const char* angle;     // RotateToString of (v, v, v), first field
};

class EditorFormat : public ::testing::TestWithParam<FieldCase> {};

TEST_P(EditorFormat, WritesEachNumberAtTheStoredResolution) {
  const FieldCase& c = GetParam();
  const eng::Vec3 v(c.value);
  EXPECT_EQ(MakeCube::PositionToString(v), std::string(c.position) + "," + c.position + "," + c.position + ",");
  EXPECT_EQ(MakeCube::RotateToString(v), std::string(c.angle) + "," + c.angle + "," + c.angle + ",");
}

INSTANTIATE_TEST_SUITE_P(Table, EditorFormat,
                         ::testing::Values(FieldCase{1.5f, "00150", "0015"}, FieldCase{100.0f, "10000", "1000"},
                                           FieldCase{1.4999999f, "00150", "0015"}, FieldCase{270.0f, "27000", "2700"},
                                           FieldCase{359.995f, "35999", "0000"}, FieldCase{0.0f, "00000", "0000"},
                                           FieldCase{-0.5f, "-00049", "3595"}, FieldCase{-90.0f, "-08999", "2700"},
                                           FieldCase{12.34f, "01234", "0123"}, FieldCase{1234.56f, "123456", "8745"}));

class BoardEditor : public BoardFixture {
 protected:
  // The working files, then the board built from them as the editor level.
  void OpenWorkingLevel(const std::string& levelText, const std::string& shapeText) {
    WorkingFolder::Write(MakeCube::EditorLevelFile, levelText);
    WorkingFolder::Write(MakeCube::EditorShapeFile, shapeText);
    // Only the editor reads its working files.
    PlayScript::EDITOR_MODE = true;
    Boot();
    Send("Start0", MakeCube::EditorLevel);
  }
  eng::GameObject* Anchor(int shape) { return engine->find("MjMastObj/PMjMast:" + std::to_string(shape)); }
  std::string Saved() { return WorkingFolder::Read(MakeCube::EditorLevelFile); }

  WorkingFolder folder;
};

constexpr const char* kTerminatorLine = "\"999,000,000,00000,00000,00000,0000,0000,0000,000,000,000,\"+\n";

TEST_F(BoardEditor, AnUnchangedSaveReproducesTheRecordsWithTheTagsKept) {
  const std::string level = "007,004,001,31617,00000,22861,0000,2400,0000,012,034,056,"
                            "002,000,000,15000,00250,17139,0450,1500,3300,000,000,000," +
                            std::string(kTerminator);
  OpenWorkingLevel(level, GridLayout(9) + GridLayout(12));
  Send("EditorSave");
  EXPECT_EQ(Saved(), "\"007,004,001,31617,00000,22861,0000,2400,0000,000,000,000,\"+\n"
                     "\"002,000,000,15000,00250,17139,0450,1500,3300,000,000,000,\"+\n" +
                         std::string(kTerminatorLine));
  EXPECT_TRUE(board().LastEditorSave.written);
  EXPECT_EQ(board().LastEditorSave.note, "Saved 2 shapes to mjdefs_level.txt.");
  // The reader takes it back as the same level.
  const level_text::ParsedLevel back =
      level_text::ParseLevel(level_text::MyTrimA(Saved()), level_text::ShapeBuffers(GridLayout(9) + GridLayout(12), true));
  ASSERT_EQ(back.error, level_text::LevelError::None);
  ASSERT_EQ(back.shapes.size(), 2u);
  EXPECT_EQ(back.shapes[0].fields[7], 2400);
  EXPECT_EQ(back.shapes[1].fields[4], 250);
}

TEST_F(BoardEditor, AnAnchorAtTenUpTurnedAQuarterAboutYIsWrittenAsTheFileKeepsIt) {
  OpenWorkingLevel(ShapeRecord(0) + kTerminator, GridLayout(9));
  Anchor(0)->setLocalPosition({0.0f, 10.0f, 0.0f});
  Anchor(0)->setLocalEulerAngles({0.0f, 90.0f, 0.0f});
  Send("EditorSave");
  EXPECT_EQ(Saved(), "\"001,000,000,00000,01000,00000,0000,0900,0000,000,000,000,\"+\n" + std::string(kTerminatorLine));
}

TEST_F(BoardEditor, EveryShapeOfATwelveShapeLevelIsSavedAndReadBack) {
  std::vector<int> layouts(12);
  for (int i = 0; i < 12; ++i) layouts[i] = i % 3;
  OpenWorkingLevel(LevelText(layouts), GridLayout(3) + GridLayout(6) + GridLayout(9));
  ASSERT_EQ(board().MjMastObjAmount, 12);
  Send("EditorSave");
  const std::vector<std::string> lines = level_text::Split(Saved(), '\n');
  ASSERT_EQ(lines.size(), 14u);  // 12 shapes, the terminator, the empty piece after the last line end
  EXPECT_EQ(lines[11], "\"001,000,002," + MakeCube::PositionToString({1420.0f, 10.0f, 100.0f}) +
                           "0000,0000,0000,000,000,000,\"+");
  EXPECT_EQ(lines[12] + "\n", kTerminatorLine);

  // The saved file builds all twelve again.
  Send("Start0", MakeCube::EditorLevel);
  EXPECT_EQ(board().MjMastObjAmount, 12);
  EXPECT_EQ(MakeCube::CardDefAmount, 4 * 3 + 4 * 6 + 4 * 9);
}

TEST_F(BoardEditor, NoAnchorsGiveTheTerminatorAloneWhichReadsBackAsTooShort) {
  OpenWorkingLevel(kTerminator, GridLayout(9));
  ASSERT_EQ(board().MjMastObjAmount, 0);
  Send("EditorSave");
  EXPECT_EQ(Saved(), kTerminatorLine);
  PlayScript::ErrorMessage.clear();
  Send("Start0", MakeCube::EditorLevel);
  EXPECT_EQ(MakeCube::CardDefAmount, 0);
  EXPECT_EQ(PlayScript::ErrorMessage, "");  // too short says nothing
}

struct RefusalCase {
  const char* what;
  eng::Vec3 place;
  bool refused;
  const char* note;
};

class UnsavablePlace : public BoardEditor, public ::testing::WithParamInterface<RefusalCase> {};

// The reader drops the sign, so a place below zero is refused; so is one farther out than the
// file's numbers hold; the old file stays.
TEST_P(UnsavablePlace, IsRefusedWithAClearNoteAndNothingWritten) {
  const RefusalCase& c = GetParam();
  const std::string original = ShapeRecord(0) + ShapeRecord(0, 30000) + kTerminator;
  OpenWorkingLevel(original, GridLayout(9));
  Anchor(1)->setLocalPosition(c.place);
  Send("EditorSave");
  EXPECT_EQ(board().LastEditorSave.written, !c.refused);
  EXPECT_EQ(board().LastEditorSave.note, c.note);
  if (c.refused) EXPECT_EQ(Saved(), original);
  else EXPECT_NE(Saved().find(MakeCube::PositionToString(c.place)), std::string::npos);
  EXPECT_EQ(folder.Entries(), "mjdefs_level.txt mjdefs_shape.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnsavablePlace,
    ::testing::Values(
        RefusalCase{"HalfBelowOnX", {-0.5f, 10.0f, 100.0f}, true,
                    "Not saved: shape 1 at X -0.50. Move the pile to a positive place first."},
        RefusalCase{"TwoHundredthsBelowOnZ", {5.0f, 10.0f, -0.02f}, true,
                    "Not saved: shape 1 at Z -0.02. Move the pile to a positive place first."},
        RefusalCase{"ARoundingBelowZeroIsZero", {5.0f, -0.009f, 5.0f}, false, "Saved 2 shapes to mjdefs_level.txt."},
        RefusalCase{"FartherThanTheFileHolds", {21474836.0f, 10.0f, 100.0f}, true,
                    "Not saved: shape 1 at X 21474836.00 is farther out than the file holds (99999.99). "
                    "Move the pile nearer first."},
        RefusalCase{"FarBelowIsFarOut", {5.0f, -3.0e9f, 5.0f}, true,
                    "Not saved: shape 1 at Y -3000000000.00 is farther out than the file holds (99999.99). "
                    "Move the pile nearer first."},
        RefusalCase{"TheFarthestPlaceIsWritten", {99999.99f, 10.0f, 5.0f}, false, "Saved 2 shapes to mjdefs_level.txt."}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.what); });

// A damaged working file whose pile stands absurdly far out: it loads, and a save says why it
// cannot write it (the number used to go through an undefined conversion and come out negative).
TEST_F(BoardEditor, AHugeNumberInTheFileIsRefusedAsFarOutNotAsNegative) {
  const std::string original = "001,000,000,2147483647,01000,10000,0000,0000,0000,000,000,000," + std::string(kTerminator);
  OpenWorkingLevel(original, GridLayout(9));
  ASSERT_EQ(board().MjMastObjAmount, 1);
  Send("EditorSave");
  EXPECT_FALSE(board().LastEditorSave.written);
  EXPECT_NE(board().LastEditorSave.note.find("is farther out than the file holds"), std::string::npos)
      << board().LastEditorSave.note;
  EXPECT_EQ(Saved(), original);
}

// The editor's level shows as EDIT; the log names it the same way when its file is damaged.
TEST_F(BoardEditor, ADamagedWorkingFileIsLoggedAsTheEditorsLevel) {
  OpenWorkingLevel("001,000,", GridLayout(9));
  EXPECT_TRUE(MakeCube::LoadFailedFlag);
  EXPECT_TRUE(engine->log().contains("Level EDIT cannot be played: "));
  EXPECT_FALSE(engine->log().contains("Level E-0"));
}

// A pile that was not turned keeps the angles the file gave it, whatever triple the engine
// would read back for the same turn; a turned one is written from its rotation.
TEST_F(BoardEditor, AnUnturnedPileKeepsTheFilesOwnAngles) {
  const std::string level = "001,000,000,10000,01000,10000,1800,1800,0000,000,000,000,"
                            "001,000,000,30000,01000,10000,0900,1800,0450,000,000,000," +
                            std::string(kTerminator);
  OpenWorkingLevel(level, GridLayout(9));
  Anchor(1)->setLocalEulerAngles({0.0f, 90.0f, 0.0f});
  Send("EditorSave");
  EXPECT_EQ(Saved(), "\"001,000,000,10000,01000,10000,1800,1800,0000,000,000,000,\"+\n"
                     "\"001,000,000,30000,01000,10000,0000,0900,0000,000,000,000,\"+\n" +
                         std::string(kTerminatorLine));
}

// The file is written beside and renamed over the old one: a write that fails leaves the old file whole.
TEST_F(BoardEditor, AFailedWriteKeepsTheOldFileAndSaysSo) {
  const std::string original = ShapeRecord(0) + kTerminator;
  OpenWorkingLevel(original, GridLayout(9));
  Anchor(0)->setLocalPosition({50.0f, 10.0f, 50.0f});
  // The writer's own temporary name, taken by a folder: the new text has nowhere to go.
  const std::string blocked = std::string(MakeCube::EditorLevelFile) + ".tmp-" + std::to_string(::getpid());
  std::filesystem::create_directory(blocked);
  Send("EditorSave");
  EXPECT_FALSE(board().LastEditorSave.written);
  EXPECT_EQ(board().LastEditorSave.note, "Not saved: cannot write mjdefs_level.txt (the old file is kept).");
  EXPECT_EQ(Saved(), original);

  std::filesystem::remove(blocked);
  Send("EditorSave");
  EXPECT_TRUE(board().LastEditorSave.written);
  EXPECT_EQ(board().LastEditorSave.attempts, 2);
  EXPECT_EQ(folder.Entries(), "mjdefs_level.txt mjdefs_shape.txt");  // nothing half-written beside it
}

// The editor's level is never kept in a saved-game slot, however it is left.
TEST_F(BoardEditor, TheEditorLevelIsNeverKeptAsASavedGame) {
  OpenWorkingLevel(ShapeRecord(0) + kTerminator, GridLayout(9));
  board().OnApplicationQuit();
  board().OnApplicationPause(true);
  MakeCube::RunStatus = MakeCube::RunStatusSaveAndLeave;
  Frames(2);
  EXPECT_EQ(engine->prefs().getInt("RecordLastCheck"), 0);
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(engine->prefs().getString("RecordProgressVal" + std::to_string(slot)), "");
}

}  // namespace
}  // namespace board_test
