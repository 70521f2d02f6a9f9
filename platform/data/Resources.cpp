/*
 * Finds text assets below a root directory and reads them whole, or parses them as JSON. Load
 * checks the path text, tries each suffix under Root(), confirms that the resolved file lies
 * within the resolved root, and then calls ReadFile. LoadJson passes that text to Json::Parse. The
 * root is shared state behind a mutex, set by SetRoot or filled from DefaultRoot on first use.
 */
#include "platform/data/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/data/Json.h"

namespace fs = std::filesystem;

namespace Engine {
namespace {

struct RootState {
    std::mutex mutex;
    std::optional<fs::path> root;
};

RootState& State() {
    static RootState state;
    return state;
}

// Checked on the text alone so that a refused path never reaches the file system.
Status CheckRelative(std::string_view path) {
    if (path.empty()) return Status::Fail("an empty asset path");
    // File system calls take C strings, so the name would end at the NUL and a different file
    // would be opened.
    if (path.find('\0') != std::string_view::npos) return Status::Fail("a NUL byte in the path");
    // Joining an absolute path to the root with / would discard the root, so such paths are
    // refused here.
    fs::path p(path);
    if (p.is_absolute() || p.has_root_directory() || p.has_root_name())
        return Status::Fail("an absolute path");
    // Any ".." is refused, even in "a/../b", which would stay inside.
    for (const auto& component : p)
        if (component == "..") return Status::Fail("a '..' component");
    return Status::Ok();
}

// Compares whole components, so "/assets2/x" is not inside "/assets", as a plain string prefix
// test would claim.
bool IsInside(const fs::path& file, const fs::path& root) {
    auto rootEnd = std::mismatch(root.begin(), root.end(), file.begin(), file.end()).first;
    // A root written with a trailing slash ends in an empty component, which matches nothing in
    // file and is therefore allowed to be left over.
    return rootEnd == root.end() || (std::next(rootEnd) == root.end() && rootEnd->empty());
}

}  // namespace

Result<std::string> Resources::ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Result<std::string>::Fail("cannot be opened");
    std::ostringstream text;
    // Inserting an empty buffer sets failbit on text, so an empty file skips the copy and yields
    // an empty string.
    if (in.peek() != std::ifstream::traits_type::eof()) text << in.rdbuf();
    // bad() reports real I/O errors; reaching the end of the file does not set it.
    if (in.bad() || text.bad()) return Result<std::string>::Fail("cannot be read");
    return Result<std::string>::Ok(std::move(text).str());
}

fs::path Resources::DefaultRoot() {
    std::error_code ec;
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("RR_ASSETS_DIR"); env && *env) return fs::absolute(env, ec);
#ifdef RR_DEFAULT_ASSETS_DIR
    // The build tree's assets, unless this binary was moved to a machine that does not have them.
    if (fs::is_directory(RR_DEFAULT_ASSETS_DIR, ec)) return RR_DEFAULT_ASSETS_DIR;
#endif
    // This link names the running binary: "/opt/game/run" gives "/opt/game/assets". If it cannot
    // be read, "assets" under the current directory is used.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::absolute("assets", ec) : exe.parent_path() / "assets";
}

void Resources::SetRoot(const fs::path& dir) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    std::error_code ec;
    fs::path absolute = fs::absolute(dir, ec);
    // Stored as absolute so a later change of working directory does not move the root.
    s.root = ec ? dir : absolute;
}

fs::path Resources::Root() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Evaluated once, so later changes to the environment have no effect. DefaultRoot takes no
    // lock and can be called while this one is held.
    if (!s.root) s.root = DefaultRoot();
    return *s.root;
}

Result<TextAsset> Resources::Load(std::string_view path) {
    if (Status s = CheckRelative(path); !s) {
        Log::Error("Resources: refused asset path '{}': {}", path, s.error());
        return Result<TextAsset>::Fail(fmt::format("asset path '{}' refused: {}", path, s.error()));
    }
    const fs::path root = Root();
    const fs::path base = root / fs::path(path);
    for (std::string_view suffix : {".json", ".txt", ""}) {
        fs::path candidate = base;
        // += extends the file name, where / would add a component. "Level1.json" is tried as
        // "Level1.json.json" and "Level1.json.txt" before the exact name.
        candidate += suffix;
        std::error_code ec;
        // Directories, missing files and failed lookups all move on to the next suffix.
        if (!fs::is_regular_file(candidate, ec)) continue;

        // The text check cannot see symlinks; compare where the file really is with where the root really is.
        fs::path real = fs::weakly_canonical(candidate, ec);
        // Skipped after an error, because a second successful call would clear ec and hide the
        // first failure.
        fs::path realRoot = ec ? fs::path() : fs::weakly_canonical(root, ec);
        // A refusal ends the search; the remaining suffixes are not tried.
        if (ec || !IsInside(real, realRoot)) {
            Log::Error("Resources: refused asset '{}': {} resolves outside the assets root {}", path,
                       candidate.string(), root.string());
            return Result<TextAsset>::Fail(
                fmt::format("asset path '{}' refused: it resolves outside {}", path, root.string()));
        }
        auto text = ReadFile(candidate);
        if (!text) {
            Log::Error("Resources: asset '{}' ({}) {}", path, candidate.string(), text.error());
            return Result<TextAsset>::Fail(
                fmt::format("asset '{}' ({}) {}", path, candidate.string(), text.error()));
        }
        return Result<TextAsset>::Ok({candidate, std::move(text).value()});
    }
    Log::Warning("Resources: no asset '{}' under {} (tried .json, .txt and the exact name)", path,
                 root.string());
    return Result<TextAsset>::Fail(fmt::format("no asset '{}' under {}", path, root.string()));
}

Result<nlohmann::json> Resources::LoadJson(std::string_view path) {
    auto asset = Load(path);
    if (!asset) return Result<nlohmann::json>::Fail(asset.error());
    auto json = Json::Parse(asset->text, asset->path.string());
    // Load has logged its own failures, so only parse errors are logged here.
    if (!json) Log::Error("Resources: {}", json.error());
    return json;
}

}  // namespace Engine
