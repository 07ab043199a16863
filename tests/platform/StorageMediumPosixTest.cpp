// What a block device is said to be, read from a sysfs tree made for each case: the disk's
// own flag, a partition answering for its disk, and the paravirtual disks whose flag says
// nothing.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/files/StorageMedium.h"
#include "support/TempTree.h"

namespace kelvex {
namespace {

using testing::TempTree;

struct DiskCase {
    const char* description;
    const char* rotational;  // queue/rotational, or null when missing
    const char* discards;    // queue/discard_max_bytes, or null when missing
    const char* bus;         // the disk's device bus: "pci", "virtio", "xen", "scsi"
    bool partition;          // the device asked about is the disk's first partition
    StorageMedium expected;
};

void PrintTo(const DiskCase& c, std::ostream* out) { *out << c.description; }

class BlockDevice : public ::testing::TestWithParam<DiskCase> {};

TEST_P(BlockDevice, TellsWhatHoldsTheFiles) {
    const DiskCase& c = GetParam();
    TempTree sys;
    const std::string disk = "devices/pci0000:00/0000:00:02.0/host/block/sdx";
    if (c.rotational != nullptr)
        sys.File(disk + "/queue/rotational", std::string(c.rotational) + "\n");
    if (c.discards != nullptr)
        sys.File(disk + "/queue/discard_max_bytes", std::string(c.discards) + "\n");
    sys.File(std::string("bus/") + c.bus + "/uevent");
    namespace fs = std::filesystem;
    fs::create_symlink("../../../../bus/" + std::string(c.bus),
                       sys.Path("devices/pci0000:00/0000:00:02.0/host/subsystem"));
    fs::create_symlink("../../../host", sys.Path(disk + "/device"));
    sys.File(disk + "/sdx1/partition", "1\n");
    fs::create_directories(sys.Path("dev/block"));
    fs::create_symlink("../../" + disk + (c.partition ? "/sdx1" : ""), sys.Path("dev/block/8:16"));

    EXPECT_EQ(MediumOfBlockDevice(sys.Root(), 8, 16), c.expected);
    EXPECT_EQ(MediumOfBlockDevice(sys.Root(), 8, 17), StorageMedium::Unknown);  // no such device
}

INSTANTIATE_TEST_SUITE_P(
    Disks, BlockDevice,
    ::testing::Values(
        DiskCase{"solid-state disk", "0", "0", "scsi", false, StorageMedium::Solid},
        DiskCase{"spinning disk", "1", "0", "scsi", false, StorageMedium::Rotational},
        DiskCase{"partition of a spinning disk", "1", "0", "scsi", true, StorageMedium::Rotational},
        DiskCase{"partition of a solid-state disk", "0", "0", "scsi", true, StorageMedium::Solid},
        DiskCase{"spinning disk that discards", "1", "4096", "scsi", false,
                 StorageMedium::Rotational},
        DiskCase{"virtio disk that discards", "1", "1073741824", "virtio", true,
                 StorageMedium::Solid},
        DiskCase{"virtio disk that does not discard", "1", "0", "virtio", false,
                 StorageMedium::Rotational},
        DiskCase{"xen disk that discards", "1", "512", "xen", false, StorageMedium::Solid},
        DiskCase{"virtio disk without a discard figure", "1", nullptr, "virtio", false,
                 StorageMedium::Rotational},
        DiskCase{"no flag", nullptr, "0", "scsi", false, StorageMedium::Unknown},
        DiskCase{"a flag that says nothing", "yes", "0", "scsi", false, StorageMedium::Unknown}),
    [](const ::testing::TestParamInfo<DiskCase>& disk) {
        std::string name = disk.param.description;
        for (char& c : name) {
            if (c == ' ' || c == '-') c = '_';
        }
        return name;
    });

// Memory and this test's own temporary folder: whatever the machine, an answer and no crash;
// a folder in memory is solid.
TEST(StorageMedium, OfOpenFolders) {
    TempTree temp;
    const int fd = ::open(temp.Root().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const StorageMedium medium = MediumOfFolder(fd);
    EXPECT_TRUE(medium == StorageMedium::Solid || medium == StorageMedium::Rotational ||
                medium == StorageMedium::Unknown);
    ::close(fd);
    if (std::filesystem::is_directory("/dev/shm")) {
        const int shm = ::open("/dev/shm", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(shm, 0);
        EXPECT_EQ(MediumOfFolder(shm), StorageMedium::Solid);
        ::close(shm);
    }
    EXPECT_GE(UsableProcessors(), 1);
}

}  // namespace
}  // namespace kelvex
