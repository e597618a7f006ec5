// The open machinery's path normalisation: quotes, lexical cleaning, the current folder and a
// final symbolic link, on byte strings that need not be valid UTF-8.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/document_path.h"

namespace {

namespace fs = std::filesystem;

TEST(DocumentPath, QuotesGoOnlyAsOnePairAroundTheWholeArgument) {
    const std::pair<std::string, std::string> cases[] = {
        {"\"a b.bmp\"", "a b.bmp"},
        {"my\"pic.bmp", "my\"pic.bmp"},
        {"\"a.bmp", "\"a.bmp"},
        {"a.bmp\"", "a.bmp\""},
        {"\"", "\""},
        {"\"\"", ""},
        {"\"a\"b\"", "a\"b"},
        {"\"\"a.bmp\"\"", "\"a.bmp\""},
        {"plain.bmp", "plain.bmp"},
    };
    for (const auto& [arg, stripped] : cases)
        EXPECT_EQ(StripArgumentQuotes(arg), stripped) << arg;
}

TEST(DocumentPath, CleaningIsLexical) {
    const std::pair<std::string, std::string> cases[] = {
        {"/a/./b", "/a/b"},
        {"//a//b/", "/a/b"},
        {"/a/b/..", "/a"},
        {"/a/b/../../c", "/c"},
        {"/a/../..", "/"},
        {"/../a", "/a"},  // at the root, ".." is the root
        {"/.", "/"},
        {"///", "/"},
        {"/...", "/..."},
        {"/a/..b/.c", "/a/..b/.c"},
        {"/a/\xFF/./\xFE.bmp", "/a/\xFF/\xFE.bmp"},
        {"a/../..", ".."},
        {"../a/./b", "../a/b"},
        {"a/..", "."},
        {"", ""},
    };
    for (const auto& [path, cleaned] : cases)
        EXPECT_EQ(CleanPath(path), cleaned) << path;

    EXPECT_EQ(FullPath("b.bmp", "/f"), "/f/b.bmp");
    EXPECT_EQ(FullPath("../b.bmp", "/f/g/"), "/f/b.bmp");
    EXPECT_EQ(FullPath("/x/./b.bmp", "/f"), "/x/b.bmp");
    EXPECT_EQ(FullPath("./b.bmp", ""), "b.bmp");  // no folder known: stays relative
}

// Files, folders and links in a temporary folder that is the current folder while a test runs.
class DocumentPathFolder : public testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        char name[] = "/tmp/document_path_test_XXXXXX";
        ASSERT_NE(mkdtemp(name), nullptr);
        root_ = name;
        fs::current_path(root_);
        folder_ = CurrentFolder();  // the folder's own name, links above it resolved
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(root_);
    }
    static void Touch(const std::string& name) { std::ofstream(name) << "x"; }

    fs::path previous_;
    fs::path root_;
    std::string folder_;
};

TEST_F(DocumentPathFolder, NormalisesAgainstTheCurrentFolderAndReplacesAFinalLink) {
    fs::create_directory("sub");
    for (const char* name : {"a.bmp", "my\"pic.bmp", "my", "sub/b.bmp", "\xFF.bmp"})
        Touch(name);
    fs::create_symlink("a.bmp", "link");
    fs::create_symlink("../a.bmp", "sub/up");
    fs::create_symlink("link", "chain");
    fs::create_symlink("sub", "dirlink");
    fs::create_symlink("gone/x.bmp", "dangling");
    fs::create_symlink("../../nowhere.bmp", "sub/dangling");
    fs::create_symlink("loop", "loop");
    const std::string f = folder_;
    const std::string parent = fs::path(f).parent_path().string();
    const std::string long_name = f + "/" + std::string(300, 'n') + ".bmp";

    const std::pair<std::string, std::string> cases[] = {
        {"a.bmp", f + "/a.bmp"},
        {"\"a.bmp\"", f + "/a.bmp"},
        {"my\"pic.bmp", f + "/my\"pic.bmp"},
        {"\"my\"pic.bmp\"", f + "/my\"pic.bmp"},
        {"\xFF.bmp", f + "/\xFF.bmp"},
        {"./sub/../a.bmp", f + "/a.bmp"},
        {"sub//b.bmp", f + "/sub/b.bmp"},
        {f + "/./sub/b.bmp", f + "/sub/b.bmp"},
        {"link", f + "/a.bmp"},
        {"sub/up", f + "/a.bmp"},
        {"chain", f + "/a.bmp"},
        {"dirlink", f + "/sub"},
        {"dirlink/b.bmp", f + "/dirlink/b.bmp"},  // only a final link is replaced
        {"dangling", f + "/gone/x.bmp"},
        {"sub/dangling", parent + "/nowhere.bmp"},
        {"loop", f + "/loop"},
        {"missing.bmp", f + "/missing.bmp"},
        {long_name, long_name},  // never cut
        {"", ""},
        {"\"\"", ""},
    };
    for (const auto& [arg, full] : cases)
        EXPECT_EQ(NormalizeDocumentPath(arg), full) << arg;
}

TEST_F(DocumentPathFolder, WithoutACurrentFolderARelativePathStaysRelative) {
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(root_ / "gone");
    EXPECT_EQ(CurrentFolder(), "");
    EXPECT_EQ(NormalizeDocumentPath("./a/../b.bmp"), "b.bmp");
    EXPECT_EQ(NormalizeDocumentPath("/x//b.bmp"), "/x/b.bmp");
}

}  // namespace
