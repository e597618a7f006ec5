// The open machinery's path normalisation: quotes, the current folder, "." and ".." as the file
// system resolves them, and a final symbolic link, on byte strings that need not be valid UTF-8.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "framework/files/document_path.h"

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

// ".." after a link to a folder leads to the parent of the link's target, as it does for every
// other program; a path that the file system cannot follow stays as given from where it fails, so
// that opening it fails too. Either way the result names what the path names.
TEST_F(DocumentPathFolder, DotsAreResolvedAsTheFileSystemResolvesThem) {
    fs::create_directories("real/sub");
    fs::create_directory("sub");
    for (const char* name : {"a.bmp", "pic.bmp", "real/pic.bmp", "sub/b.bmp"})
        Touch(name);
    fs::create_symlink("real/sub", "lnk");
    fs::create_symlink("a.bmp", "filelink");
    const std::string f = folder_;

    const std::pair<std::string, std::string> cases[] = {
        {"lnk/../pic.bmp", f + "/real/pic.bmp"},
        {"lnk/./../pic.bmp", f + "/real/pic.bmp"},
        {"lnk/../../a.bmp", f + "/a.bmp"},
        {"lnk/..", f + "/real"},
        {"lnk/", f + "/lnk"},  // a link to a folder keeps its name
        {"sub/../a.bmp", f + "/a.bmp"},
        {"./sub//b.bmp", f + "/sub/b.bmp"},
        {"sub/.", f + "/sub"},
        {f + "//./a.bmp", f + "/a.bmp"},
        {"/.." + f + "/a.bmp", f + "/a.bmp"},  // at the root, ".." is the root
        {"/..", "/"},
        {"\xFF/../a.bmp", f + "/\xFF/../a.bmp"},
        {"missing/../a.bmp", f + "/missing/../a.bmp"},
        {"a.bmp/../a.bmp", f + "/a.bmp/../a.bmp"},
        {"filelink/../a.bmp", f + "/filelink/../a.bmp"},
        {"a.bmp/", f + "/a.bmp/"},
        {"a.bmp/.", f + "/a.bmp/."},
        {"", ""},
    };
    for (const auto& [path, full] : cases) {
        const std::string result = FullPath(path);
        EXPECT_EQ(result, full) << path;
        struct stat named, found;
        const bool exists = stat(path.c_str(), &named) == 0;
        ASSERT_EQ(stat(result.c_str(), &found) == 0, exists) << path;
        if (exists) {
            EXPECT_EQ(found.st_ino, named.st_ino) << path;
        }
    }
    // The open machinery replaces a final link also after "..".
    EXPECT_EQ(NormalizeDocumentPath("lnk/../../filelink"), f + "/a.bmp");
}

TEST_F(DocumentPathFolder, WithoutACurrentFolderARelativePathStaysRelative) {
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(root_ / "gone");
    EXPECT_EQ(CurrentFolder(), "");
    // The removed folder holds no "a": the file system finds nothing above it either.
    EXPECT_EQ(NormalizeDocumentPath("./a/../b.bmp"), "a/../b.bmp");
    EXPECT_EQ(NormalizeDocumentPath("./b.bmp"), "b.bmp");
    EXPECT_EQ(NormalizeDocumentPath("/x//b.bmp"), "/x/b.bmp");
}

}  // namespace
