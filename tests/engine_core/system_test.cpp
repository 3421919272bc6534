// System helpers: language from the locale, data folder, whole-file writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/system.h"
#include "temp_folder.h"

namespace {

struct LocaleCase {
  const char* locale;
  const char* language;
};

const LocaleCase kLocales[] = {
    {"zh_TW.UTF-8", "ChineseTraditional"}, {"zh_HK", "ChineseTraditional"},
    {"zh_MO.UTF-8", "ChineseTraditional"}, {"zh_Hant", "ChineseTraditional"},
    {"zh-Hant-TW", "ChineseTraditional"},  {"zh_CN.UTF-8", "ChineseSimplified"},
    {"zh_SG", "ChineseSimplified"},        {"zh_Hans_CN", "ChineseSimplified"},
    {"zh", "ChineseSimplified"},           {"en_US.UTF-8", "English"},
    {"en_GB@euro", "English"},             {"en", "English"},
    {"C", "English"},                      {"C.UTF-8", "English"},
    {"POSIX", "English"},                  {"", "English"},
    {"ja_JP.UTF-8", "Japanese"},           {"ko_KR", "Korean"},
    {"fr_CA", "French"},                   {"de_DE.UTF-8", "German"},
    {"es_ES", "Spanish"},                  {"sv_SE.UTF-8", "Unknown"},
    {"eng", "Unknown"},                    {"zhx", "Unknown"},
};

TEST(System, LanguageFromLocale) {
  for (const auto& c : kLocales) EXPECT_EQ(eng::LanguageFromLocale(c.locale), c.language) << c.locale;
}

// Sets environment variables for one test and puts them back after it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) ::setenv(name, value, 1);
    else ::unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) ::setenv(name_, old_->c_str(), 1);
    else ::unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(System, SystemLanguageTakesTheFirstSetVariableAndItsFirstEntry) {
  ScopedEnv language("LANGUAGE", "zh_TW:zh_CN:en");
  ScopedEnv all("LC_ALL", "ja_JP.UTF-8");
  EXPECT_EQ(eng::SystemLanguage(), "ChineseTraditional");
  ScopedEnv noLanguage("LANGUAGE", "");
  EXPECT_EQ(eng::SystemLanguage(), "Japanese");
}

TEST(System, DataFolderFollowsXdgAndIsCreated) {
  test::TempFolder home;
  ScopedEnv xdg("XDG_DATA_HOME", (home / "xdg").c_str());
  EXPECT_EQ(eng::DefaultDataDir(), home / "xdg/tripile");
  EXPECT_TRUE(std::filesystem::is_directory(home / "xdg/tripile"));

  ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
  ScopedEnv homeVar("HOME", home.path().c_str());
  EXPECT_EQ(eng::DefaultDataDir(), home / ".local/share/tripile");
  EXPECT_TRUE(std::filesystem::is_directory(home / ".local/share/tripile"));
}

TEST(System, WriteReplacesTheWholeFileAndLeavesNothingBeside) {
  test::TempFolder dir;
  const std::string file = dir / "mjdefs_level.txt";
  ASSERT_TRUE(eng::WriteTextFile(file, "first version, rather long\n"));
  ASSERT_TRUE(eng::WriteTextFile(file, "second"));
  EXPECT_EQ(eng::ReadTextFile(file, 1024), "second");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
  EXPECT_FALSE(eng::WriteTextFile(dir / "no/such/folder/x.txt", "x"));
  EXPECT_EQ(eng::ReadTextFile(dir / "missing.txt", 1024), std::nullopt);
  EXPECT_TRUE(eng::MakeDirs(dir / "a/b/c"));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
}

// Every read has a cap: a file that holds more, or never ends, is refused
// after no more than the cap has been read, and the reason says why.
TEST(System, ReadsStopAtTheirCap) {
  test::TempFolder dir;
  const std::string file = dir / "level.txt";
  ASSERT_TRUE(eng::WriteTextFile(file, std::string(4096, 'x')));
  EXPECT_EQ(eng::ReadTextFile(file, 4096), std::string(4096, 'x'));
  std::string why;
  EXPECT_EQ(eng::ReadTextFile(file, 4095, &why), std::nullopt);
  EXPECT_EQ(why, "it holds more than 4095 bytes");
  EXPECT_EQ(eng::ReadTextFile("/dev/zero", 16u << 20, &why), std::nullopt);
  EXPECT_EQ(why, "it holds more than 16 MB");
  EXPECT_EQ(eng::ReadTextFile(dir.path(), 1u << 20, &why), std::nullopt);
  EXPECT_EQ(why, "it is a folder");
  EXPECT_EQ(eng::ReadTextFile(dir / "missing.txt", 1u << 20, &why), std::nullopt);
  EXPECT_EQ(why, "it cannot be opened");
  EXPECT_TRUE(eng::FileWithin(file, 4096));
  EXPECT_FALSE(eng::FileWithin(file, 1024, &why));
  EXPECT_EQ(why, "it holds more than 1 KB");
  EXPECT_FALSE(eng::FileWithin("/dev/zero", 1u << 30, &why));
  EXPECT_EQ(why, "it is not a file");
}

}  // namespace
