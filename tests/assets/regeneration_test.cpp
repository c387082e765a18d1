// Every committed picture, piece, sound and data file is what the tools make today: each
// tool is run into a fresh folder and its output compared with assets/ (pixels for the
// pictures, bytes for the rest), and no committed file is left that no tool makes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "asset_files.h"

namespace asset_test {
namespace {

namespace fs = std::filesystem;

struct Tool {
  std::string program;  // the tool's path
  std::string folder;   // where under assets/ its files belong
  std::string name() const { return fs::path(program).filename().string(); }
};

// "program=folder|program=folder|...", as the build lists them.
std::vector<Tool> assetTools() {
  std::vector<Tool> tools;
  const std::string listed = RENMUDO_ASSET_TOOLS;
  std::size_t at = 0;
  while (at < listed.size()) {
    std::size_t end = listed.find('|', at);
    if (end == std::string::npos) end = listed.size();
    std::string item = listed.substr(at, end - at);
    std::size_t eq = item.rfind('=');
    tools.push_back({item.substr(0, eq), item.substr(eq + 1)});
    at = end + 1;
  }
  return tools;
}

std::set<std::string> filesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.is_regular_file()) names.insert(entry.path().filename().string());
  }
  return names;
}

std::ostream& operator<<(std::ostream& os, const Tool& t) {
  return os << t.name();
}

// A fresh folder for the tools' output, removed again after the test.
class Regeneration : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "renmudo-assets-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  void TearDown() override { fs::remove_all(root); }

  // Runs the tool into a folder of its own; the folder, or an empty path if it failed.
  fs::path run(const Tool& tool) {
    fs::path out = root / tool.name();
    fs::create_directories(out);
    std::string command = "'" + tool.program + "' '" + out.string() + "'";
    return std::system(command.c_str()) == 0 ? out : fs::path();
  }

  fs::path root;
};

class ToolRegeneration : public Regeneration, public ::testing::WithParamInterface<Tool> {};

TEST_P(ToolRegeneration, RemakesItsCommittedFilesExactly) {
  const Tool& tool = GetParam();
  const fs::path made = run(tool);
  ASSERT_FALSE(made.empty()) << tool.program << " failed";
  const std::set<std::string> names = filesIn(made);
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    const std::string committed = assetPath(tool.folder + "/" + name);
    const std::string fresh = (made / name).string();
    ASSERT_TRUE(fs::exists(committed)) << name << " is not committed";
    if (fs::path(name).extension() == ".png") {
      Image a = loadPng(committed), b = loadPng(fresh);
      ASSERT_FALSE(a.empty()) << name;
      EXPECT_EQ(a.width, b.width) << name;
      EXPECT_EQ(a.height, b.height) << name;
      EXPECT_EQ(a.hasAlpha, b.hasAlpha) << name;
      EXPECT_TRUE(a.rgb == b.rgb && a.alpha == b.alpha)
          << name << " differs: run the assets target";
    } else {
      EXPECT_TRUE(readFile(committed) == readFile(fresh))
          << name << " differs: run the assets target";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(AssetTools, ToolRegeneration, ::testing::ValuesIn(assetTools()),
                         [](const auto& info) { return info.param.name(); });

TEST_F(Regeneration, NoCommittedFileIsLeftThatNoToolMakes) {
  std::map<std::string, std::set<std::string>> made;  // folder -> files
  for (const Tool& t : assetTools()) {
    const fs::path out = run(t);
    ASSERT_FALSE(out.empty()) << t.program << " failed";
    for (const std::string& name : filesIn(out)) made[t.folder].insert(name);
  }
  for (const auto& [folder, names] : made) {
    for (const std::string& name : filesIn(assetPath(folder))) {
      EXPECT_TRUE(names.count(name)) << folder << "/" << name << " is made by no tool";
    }
  }
}

}  // namespace
}  // namespace asset_test
