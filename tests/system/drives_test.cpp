// Drives and volumes on a fixture machine: a mount table, /sys and /dev/disk
// trees made in the test, whose mount points are real folders of the test so
// that their sizes come from statvfs. Drive letters, types, labels, serial
// numbers, file systems and the category reader that shows them.
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/run/dispatch.h"
#include "platform/files/paths.h"
#include "platform/runtime.h"
#include "support/temp_home.h"
#include "support/temp_tree.h"
#include "system/drives/device_roots.h"
#include "system/drives/drive_letters.h"
#include "system/drives/mount_table.h"
#include "system/drives/volume_info.h"
#include "sysvars/devices/disk_category.h"

namespace qz {
namespace {

using test::EnvScope;
using test::TempHome;
using test::TempTree;

// Keeps the process-wide drive table as it was before the test.
class SavedDriveTable {
 public:
  SavedDriveTable() {
    for (char letter = 'A'; letter <= 'Z'; ++letter) saved_[Index(letter)] = Drives().Root(letter);
  }
  ~SavedDriveTable() {
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      Drives().Set(letter, saved_[Index(letter)].value_or(""));
  }
  static void Clear() {
    for (char letter = 'A'; letter <= 'Z'; ++letter) Drives().Set(letter, "");
  }

 private:
  static size_t Index(char letter) { return static_cast<size_t>(letter - 'A'); }
  std::array<std::optional<std::string>, 26> saved_;
};

class DrivesTest : public ::testing::Test {
 protected:
  DrivesTest() {
    for (const char* folder :
         {"vol/fixed", "vol/stick mit blank", "vol/cd", "vol/ram", "vol/net", "vol/ntfs"}) {
      tree_.MakeDir(folder);
    }
    tree_.Write("proc/self/mountinfo",
                "21 0 8:1 / / rw - ext4 /dev/sda2 rw\n"
                "22 21 8:1 / " +
                    tree_.Path("vol/fixed") +
                    " rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                    "23 21 8:17 / " +
                    tree_.Path("vol/stick\\040mit\\040blank") +
                    " rw - vfat /dev/sdb1 rw\n"
                    "garbage line without dash\n"
                    "24 21 11:0 / " +
                    tree_.Path("vol/cd") +
                    " ro - iso9660 /dev/sr0 ro\n"
                    "25 21 0:5 / " +
                    tree_.Path("vol/ram") +
                    " rw - tmpfs tmpfs rw\n"
                    "26 21 0:6 / " +
                    tree_.Path("vol/net") +
                    " rw - nfs4 server:/export rw\n"
                    "27 21 8:33 / " +
                    tree_.Path("vol/ntfs") + " rw - ntfs3 /dev/sdc1 rw\n");
    Link("dev/disk/by-label/DATEN", "../../sda1");
    Link("dev/disk/by-label/MEIN\\x20STICK", "../../sdb1");
    Link("dev/disk/by-uuid/1b4e28ba-2fa1-11d2-883f-0016d3cca427", "../../sda1");
    Link("dev/disk/by-uuid/ABCD-1234", "../../sdb1");
    Link("dev/disk/by-uuid/2A6C43D46C439A3B", "../../sdc1");
    BlockDevice("sda1", "devices/pci0/ata1/block/sda", "0");
    BlockDevice("sdb1", "devices/pci0/usb1/1-1/block/sdb", "0");
    BlockDevice("sdc1", "devices/pci0/ata2/block/sdc", "1");
    DeviceTrees() = {
        tree_.Path("proc"), tree_.Path("sys"), tree_.Path("dev"), {tree_.Path("media") + "/"}};
    for (const auto& [letter, folder] : {std::pair{'F', "vol/fixed"},
                                         {'S', "vol/stick mit blank"},
                                         {'K', "vol/cd"},
                                         {'R', "vol/ram"},
                                         {'N', "vol/net"},
                                         {'T', "vol/ntfs"}}) {
      Drives().Set(letter, tree_.Path(folder));
    }
  }
  ~DrivesTest() override {
    DeviceTrees() = {tree_.Path("none"), tree_.Path("none"), tree_.Path("none"), {}};
    RefreshDriveTable();  // takes back the letters it gave
  }

  void Link(const std::string& at, const std::string& target) {
    tree_.MakeDir(at.substr(0, at.find_last_of('/')));
    ASSERT_EQ(symlink(target.c_str(), tree_.Path(at).c_str()), 0) << at;
  }
  // A partition of a disk as sysfs shows it: class/block/<partition> links to
  // the partition's folder inside its disk's folder.
  void BlockDevice(const std::string& partition, const std::string& diskFolder,
                   const char* removable) {
    tree_.Write("sys/" + diskFolder + "/removable", std::string(removable) + "\n");
    tree_.MakeDir("sys/" + diskFolder + "/" + partition);
    Link("sys/class/block/" + partition, "../../" + diskFolder + "/" + partition);
  }
  std::string Read(const std::string& property, const std::string& index,
                   const std::string& args = {}) {
    CategoryQuery query;
    query.category = "LAUFWERK";
    query.property = property;
    query.index = index;
    query.args = args;
    query.upperArgs = args;
    return SubstDriveProps(query);
  }

  Runtime runtime_;
  ScopedRuntime scope_{runtime_};
  TempHome home_;
  SavedDriveTable saved_;
  TempTree tree_;
};

struct VolumeCase {
  const char* drive;
  int32_t type;
  const char* label;
  int32_t serial;  // 0: the statvfs file-system id
  const char* fileSystem;
  int32_t flags;
};

TEST_F(DrivesTest, VolumesByDrive) {
  const VolumeCase cases[] = {
      {"F:", 3, "DATEN", 0x1b4e28ba, "ext4", 7},
      {"S:\\", 2, "MEIN STICK", static_cast<int32_t>(0xABCD1234u), "FAT32", 6},
      {"k:", 5, "", 0, "CDFS", 6},
      {"R:", 6, "", 0, "tmpfs", 7},
      {"N:", 4, "", 0, "nfs4", 7},
      {"T:", 2, "", 0x6C439A3B, "NTFS", 7},  // the disk says removable; NTFS shows its low half
  };
  for (const VolumeCase& c : cases) {
    SCOPED_TRACE(c.drive);
    EXPECT_EQ(DriveType(c.drive), c.type);
    const std::optional<VolumeInfo> info = GetVolumeInfo(c.drive);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->label, c.label);
    EXPECT_EQ(info->fileSystem, c.fileSystem);
    EXPECT_EQ(info->flags, c.flags);
    // Other programs write to the same disks: the space is read again until the
    // disk's free blocks stood still around the reading and the reading agrees
    // (a block freed and taken again meanwhile leaves the two around it equal).
    const std::string root = *Drives().Root(c.drive[0]);
    struct statvfs volume {};
    struct statvfs after {};
    std::optional<VolumeSpace> space;
    for (int attempt = 0; attempt < 50; ++attempt) {
      ASSERT_EQ(statvfs(root.c_str(), &volume), 0);
      space = GetVolumeSpace(c.drive);
      ASSERT_EQ(statvfs(root.c_str(), &after), 0);
      const bool stoodStill =
          after.f_bfree == volume.f_bfree && after.f_blocks == volume.f_blocks;
      if (stoodStill && space &&
          space->free == static_cast<uint64_t>(volume.f_bfree) * volume.f_frsize) {
        break;
      }
    }
    EXPECT_EQ(info->serial,
              c.serial ? c.serial : static_cast<int32_t>(static_cast<uint32_t>(volume.f_fsid)));
    ASSERT_TRUE(space);
    EXPECT_EQ(space->total, static_cast<uint64_t>(volume.f_blocks) * volume.f_frsize);
    EXPECT_EQ(space->free, static_cast<uint64_t>(volume.f_bfree) * volume.f_frsize);
  }
}

TEST_F(DrivesTest, DrivesWithoutVolume) {
  for (const char* drive : {"Q:", "Q:\\", "\\", "1", "F:x", "FF", "C:\\Windows", "::"}) {
    SCOPED_TRACE(drive);
    EXPECT_EQ(DriveType(drive), 1);
    EXPECT_FALSE(GetVolumeInfo(drive));
    if (std::string_view(drive) != "\\") {
      EXPECT_FALSE(GetVolumeSpace(drive));
    }
  }
  // The size of any folder's volume is asked of its file system, as of "\\",
  // the root of the current drive; a file has none.
  struct statvfs volume {};
  ASSERT_EQ(statvfs(tree_.Path("vol/stick mit blank").c_str(), &volume), 0);
  const std::optional<VolumeSpace> space = GetVolumeSpace(tree_.Path("vol/stick mit blank/"));
  ASSERT_TRUE(space);
  EXPECT_EQ(space->total, uint64_t{volume.f_blocks} * volume.f_frsize);
  EXPECT_TRUE(GetVolumeSpace("\\"));
  EXPECT_FALSE(GetVolumeSpace(tree_.Path("vol/stick mit blank/fehlt")));
  // A bare letter names no root for the type, but is a drive for the rest.
  EXPECT_EQ(DriveType("F"), 1);
  EXPECT_EQ(GetVolumeInfo("F")->label, "DATEN");
  EXPECT_TRUE(GetVolumeSpace("F"));
}

// Without /dev/disk (a container) and without /sys the volume still reads: no
// label, the serial number of statvfs, the type by the file system alone.
TEST_F(DrivesTest, WithoutDiskLinksOrSys) {
  DeviceTrees().dev = tree_.Path("missing-dev");
  DeviceTrees().sys = tree_.Path("missing-sys");
  const std::optional<VolumeInfo> info = GetVolumeInfo("S:");
  ASSERT_TRUE(info);
  EXPECT_EQ(info->label, "");
  EXPECT_EQ(info->fileSystem, "FAT32");
  struct statvfs volume {};
  ASSERT_EQ(statvfs(tree_.Path("vol/stick mit blank").c_str(), &volume), 0);
  EXPECT_EQ(info->serial, static_cast<int32_t>(static_cast<uint32_t>(volume.f_fsid)));
  EXPECT_EQ(DriveType("S:"), 3);
  EXPECT_EQ(DriveType("K:"), 5);
  DeviceTrees().proc = tree_.Path("missing-proc");
  EXPECT_EQ(DriveType("F:"), 3);
  EXPECT_EQ(GetVolumeInfo("F:")->fileSystem, "");
}

TEST_F(DrivesTest, NoDriveIsTheCurrentFolder) {
  const std::string before = CurrentFolder();
  ASSERT_TRUE(SetCurrentFolder(tree_.Path("vol/fixed")));
  EXPECT_EQ(Read("NAME", ""), "DATEN");
  EXPECT_EQ(Read("TYP", ""), "3");
  struct statvfs volume {};
  ASSERT_EQ(statvfs(".", &volume), 0);
  EXPECT_EQ(Read("GR\xD6\xDF"
                 "E",
                 ""),
            std::to_string(static_cast<uint64_t>(volume.f_blocks) * volume.f_frsize));
  SetCurrentFolder(before);
}

TEST_F(DrivesTest, ReaderTakesIndexOrArgument) {
  struct ReaderCase {
    const char* property;
    const char* index;
    const char* args;
    const char* value;
  };
  const ReaderCase cases[] = {
      {"NAME", "S", "", "MEIN STICK"},
      {"NAME", "", "S:", "MEIN STICK"},
      {"NAME", "F", "S:", "MEIN STICK"},  // the argument wins
      {"TYP", "", "F:", "3"},
      {"TYP", "", "F", "1"},
      {"SERIENNUMMER", "S", "", "-1412623820"},
      {"SERIENNUMMER", "Q", "", "0"},
      {"DATEISYSTEM", "S:\\", "", "FAT32"},
      {"DATEISYSTEMFLAGS", "Q:", "", "0"},
      {"NAME", "Q:", "", ""},
      {"GR\xD6\xDF"
       "E",
       "Q:", "", ""},
      {"FREI", "Q:", "", "0"},
      {"EXISTIERT", "", "", "1"},
      {"EXISTIERT", "", "\\", "1"},
      {"EXISTIERT", "", "s:", "1"},
      {"EXISTIERT", "", "Q:", "0"},
      {"EXISTIERT", "", "1", "0"},
      {"UNBEKANNT", "F:", "", ""},
  };
  for (const ReaderCase& c : cases) {
    EXPECT_EQ(Read(c.property, c.index, c.args), c.value)
        << c.property << " (" << c.index << ") " << c.args;
  }
}

TEST_F(DrivesTest, RemovableVolumesTakeTheNextFreeLetters) {
  SavedDriveTable::Clear();
  Drives().Set('C', "/");
  Drives().Set('E', tree_.Path("vol/fixed"));
  for (const char* folder : {"media/anna/USB STICK", "media/anna/CD", "media/anna/Platte"})
    tree_.MakeDir(folder);
  tree_.Write("proc/self/mountinfo", "30 1 8:17 / " + tree_.Path("media/anna/USB\\040STICK") +
                                         " rw - vfat /dev/sdb1 rw\n"
                                         "31 1 8:1 / " +
                                         tree_.Path("media/anna/Platte") +
                                         " rw - ext4 /dev/sda1 rw\n"
                                         "32 1 11:0 / " +
                                         tree_.Path("media/anna/CD") +
                                         " ro - iso9660 /dev/sr0 ro\n"
                                         "33 1 8:17 / " +
                                         tree_.Path("vol/fixed") + " rw - vfat /dev/sdb1 rw\n");
  RefreshDriveTable();
  EXPECT_EQ(Drives().Root('D'), tree_.Path("media/anna/USB STICK") + "/");
  EXPECT_EQ(Drives().Root('F'), tree_.Path("media/anna/CD") + "/");
  EXPECT_FALSE(Drives().Root('G')) << "a fixed disk under the volume folder gets no letter";
  EXPECT_EQ(ListDrives(), "C:\\\r\nD:\\\r\nE:\\\r\nF:\\");
  EXPECT_EQ(GetFreeDriveLetter(), "G:");
  EXPECT_EQ(*MapPath("D:\\datei.txt"), tree_.Path("media/anna/USB STICK") + "/datei.txt");
  EXPECT_EQ(DriveType("D:"), 2);
  EXPECT_EQ(GetVolumeInfo("D:")->label, "MEIN STICK");

  // Unmounted: the letters go; the next volume takes the first free one.
  tree_.Write("proc/self/mountinfo",
              "32 1 11:0 / " + tree_.Path("media/anna/CD") + " ro - iso9660 /dev/sr0 ro\n");
  RefreshDriveTable();
  EXPECT_EQ(Drives().Root('D'), tree_.Path("media/anna/CD") + "/");
  EXPECT_FALSE(Drives().Root('F'));
}

TEST_F(DrivesTest, SettingsNameDriveLetters) {
  EnvScope variable("QUAZOR_DRIVE_G", tree_.Path("vol/ram"));
  home_.Tree().Write("quazor.conf", "drive_h=" + tree_.Path("vol/net") +
                                        "\ndrive_c=" + tree_.Path("vol/fixed") + "\n");
  RefreshDriveTable();
  EXPECT_EQ(Drives().Root('G'), tree_.Path("vol/ram") + "/");
  EXPECT_EQ(Drives().Root('H'), tree_.Path("vol/net") + "/");
  EXPECT_EQ(Drives().Root('C'), tree_.Path("vol/fixed") + "/");
  EXPECT_EQ(Read("TYP", "", "G:"), "6");
}

TEST_F(DrivesTest, DriveListAndFreeLetter) {
  SavedDriveTable::Clear();
  EXPECT_EQ(ListDrives(), "");
  EXPECT_EQ(GetFreeDriveLetter(), "D:");
  for (char letter : {'C', 'D', 'E'}) Drives().Set(letter, "/");
  EXPECT_EQ(ListDrives(), "C:\\\r\nD:\\\r\nE:\\");
  EXPECT_EQ(GetFreeDriveLetter(), "F:");
  for (const auto& [drive, exists] : {std::pair{"c", true},
                                      {"C:", true},
                                      {"e:\\", true},
                                      {"", true},
                                      {"\\", true},
                                      {":\\\r\n", true},
                                      {"F:", false},
                                      {"1", false}}) {
    EXPECT_EQ(DriveExists(drive), exists) << drive;
  }
  for (char letter = 'F'; letter <= 'Z'; ++letter) Drives().Set(letter, "/");
  EXPECT_EQ(GetFreeDriveLetter(), "");
  Drives().Set('A', "/");
  EXPECT_EQ(ListDrives().substr(0, 10), "A:\\\r\nC:\\\r\n");
}

TEST(MountTable, ParsesEscapesAndSkipsGarbage) {
  const std::vector<MountEntry> mounts = ParseMountInfo(
      "36 35 98:0 /mnt1 /mnt/a\\040b\\134c rw,noatime master:1 - ext3 /dev/root "
      "rw,errors=continue\n"
      "\n"
      "broken\n"
      "1 2 3 4 5 -\n"
      "37 35 0:1 / /x rw - tmpfs\n");
  ASSERT_EQ(mounts.size(), 2u);
  EXPECT_EQ(mounts[0].point, "/mnt/a b\\c");
  EXPECT_EQ(mounts[0].type, "ext3");
  EXPECT_EQ(mounts[0].source, "/dev/root");
  EXPECT_EQ(mounts[1].type, "tmpfs");
  EXPECT_EQ(mounts[1].source, "");
  EXPECT_EQ(MountOf(mounts, "/mnt/a b\\c/sub")->type, "ext3");
  EXPECT_FALSE(MountOf(mounts, "/mnt/a b\\cd"));
}

TEST(MountTable, GarbageDoesNoHarm) {
  std::string garbage;
  for (int i = 0; i < 20000; ++i) garbage += static_cast<char>((i * 131 + i / 7) % 256);
  garbage += "\n1 2 3 4 /a\\ - x\n1 2 3 4 /b\\12 - \n - - - \n";
  const std::vector<MountEntry> mounts = ParseMountInfo(garbage);
  for (const MountEntry& mount : mounts) EXPECT_FALSE(mount.type.empty());
  EXPECT_EQ(MountOf(mounts, "/a\\")->type, "x");
}

// The kernel's table reports no size: every mount is read whatever the table's
// length, around the read blocks' edges too.
TEST(MountTable, ReadsTablesOfEverySize) {
  for (const int count : {0, 1, 150, 151, 2000, 40000}) {
    TempTree tree;
    std::string table;
    for (int i = 0; i < count; ++i) {
      table += std::to_string(i) + " 1 0:1 / /mnt/m" + std::to_string(i) +
               " rw,relatime shared:1 - tmpfs tmpfs rw,size=1024k\n";
    }
    tree.Write("self/mountinfo", table);
    DeviceRoots roots;
    roots.proc = tree.Path();
    const std::vector<MountEntry> mounts = MountTable(roots);
    ASSERT_EQ(mounts.size(), static_cast<size_t>(count)) << table.size() << " bytes";
    if (count > 0) {
      EXPECT_EQ(mounts.back().point, "/mnt/m" + std::to_string(count - 1));
    }
  }
}

}  // namespace
}  // namespace qz
