/*
 * Looks for the asset folder by testing two candidates built from the binary's path and keeping
 * the first that holds the marker file. The path passed to find normally comes from currentBinary,
 * and when that is empty find returns an empty root without touching the disk.
 */
#include "apps/common/AssetLocation.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

namespace {

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    // For "/game" the slash is at 0 and substr would give an empty string, so the root is returned
    // by name.
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool isFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace

bool AssetLocation::isFolder(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string AssetLocation::currentBinary() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) {
        return std::string();
    }
    // readlink adds no terminating zero, so the length it returned sets the end of the string.
    return std::string(buffer, static_cast<size_t>(n));
}

AssetLocation AssetLocation::find(const std::string& binaryPath) {
    AssetLocation found;
    if (binaryPath.empty()) {
        return found;
    }
    const std::string bin = folderOf(binaryPath);
    const std::string installed = bin + "/../share/jellomere/assets";
    const std::string buildTree = bin + "/../../assets";
    // The installed place is tried first and wins when both hold the marker.
    if (isFile(installed + "/" + kMarker)) {
        found.root = installed;
    } else if (isFile(buildTree + "/" + kMarker)) {
        found.root = buildTree;
        found.buildTree = true;
    }
    return found;
}
