/*
 * Checks two ways of creating a file, one within the process and one in a copy of it, against the
 * same expectations. Each test loops over both writers and makes fresh folders for each, so
 * neither sees what the other left.
 */
#include "engine/files/safe_file.h"

#include <gmock/gmock.h>
#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "support/as_player.h"
#include "support/scratch_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    // A directory is listed in no fixed order, so the names are sorted for comparison.
    std::ranges::sort(names);
    return names;
}

using WriteNewFile = std::error_code (*)(const fs::path&, std::string_view, mode_t);

const struct {
    const char* how;
    WriteNewFile write;
} kWriters[] = {{"in this process", writeNewFile}, {"in a copy of it", writeNewFileApart}};

TEST(NewFiles, AreWrittenWholeUnderAFreeNameOnlyAndNeverThroughALink) {
    for (const auto& [how, write] : kWriters) {
        SCOPED_TRACE(how);
        const ScratchFolder folder;
        const ScratchFolder outside;
        const fs::path precious = outside.write("precious", "mine");
        // The link's target exists and lies in another folder, so a write that followed the link
        // would change it.
        fs::create_symlink(precious, folder / "linked.png");
        folder.write("taken.png", "another's");
        // A draft that a crash left under the first draft's name is left as it is.
        folder.write(".new.png.draft", "left by a crash");

        // Long enough that a write which stopped partway would show when the file is read back.
        const std::string photo(300'000, 'p');
        EXPECT_EQ(write(folder / "new.png", photo, 0644), std::error_code());
        EXPECT_EQ(folder.read("new.png"), photo);
        EXPECT_EQ(write(folder / "taken.png", "mine", 0644), std::errc::file_exists);
        EXPECT_EQ(write(folder / "linked.png", "mine", 0644), std::errc::file_exists);
        EXPECT_EQ(write(folder / "no-such-folder" / "new.png", "mine", 0644),
                  std::errc::no_such_file_or_directory);

        EXPECT_EQ(folder.read("taken.png"), "another's");
        EXPECT_EQ(contentOf(precious), "mine");
        // The full list also shows that neither the successful write nor the refused ones left a
        // draft of their own.
        EXPECT_THAT(namesIn(folder.path()),
                    testing::ElementsAre(".new.png.draft", "linked.png", "new.png", "taken.png"));
    }
}

TEST(NewFiles, MadeInAnotherUsersFolderByRootAreThatUsers) {
    if (!runsAsRoot()) GTEST_SKIP() << "only root can make files that are another's";
    for (const auto& [how, write] : kWriters) {
        SCOPED_TRACE(how);
        const ScratchFolder folder;
        // A file made by root would normally belong to root, even in this folder. The writer
        // therefore has to hand it to the folder's owner and group, which are both checked below.
        ASSERT_EQ(chown(folder.path().c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(write(folder / "photo.png", "a photo", 0644), std::error_code());
        struct stat status = {};
        ASSERT_EQ(stat((folder / "photo.png").c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, kNobody);
        EXPECT_EQ(status.st_gid, kNobody);
    }
}

}  // namespace
}  // namespace engine
