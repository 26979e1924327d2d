// SPDX-License-Identifier: GPL-3.0-or-later
// Holds every source's #include lines to the library order of docs/architecture.md: a library
// includes only its own headers and those of the libraries above it in the map's table, a
// Qt-free library never a Qt library's (a ui/ folder's), and a ui/ folder only those of its own
// layer and the layers below. It also finds the files that include each other through a chain (a cycle of
// units, a unit being a header with its sources). Prints each fault with its file, line and
// rule, and exits 1 when there is one.
// Usage: include_layers SOURCE_DIR

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A library of the map: its folder (without the trailing slash), its place in the order of
// layers, and whether it uses Qt (a ui/ folder, or a Qt library of its own such as the
// resources); a ui/ folder shares the place of the folder it lies in.
struct Library {
    std::string folder;
    int layer = 0;
    bool ui = false;
};

// The libraries, lowest layer first, as the map's table lists them: the rows "| `name` |
// `folder/` | Qt | ...", Qt "yes" or "no".
std::vector<Library> ReadLibraries(const fs::path& map) {
    std::ifstream in(map);
    std::vector<Library> libraries;
    std::map<std::string, int> layers;  // Qt-free folder -> layer
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("| `mibrox")) continue;
        const std::size_t open = line.find("| `", 3);
        if (open == std::string::npos) continue;
        const std::size_t close = line.find('`', open + 3);
        std::string folder = line.substr(open + 3, close - open - 3);
        if (folder.ends_with('/')) folder.pop_back();
        const std::size_t qtColumn = line.find("| ", close);
        const bool qt = qtColumn != std::string::npos && line.compare(qtColumn + 2, 3, "yes") == 0;
        Library library;
        library.folder = folder;
        library.ui = qt;
        const bool uiFolder = folder.ends_with("/ui");
        const std::string base = uiFolder ? folder.substr(0, folder.size() - 3) : folder;
        if (uiFolder) {
            const auto found = layers.find(base);
            if (found == layers.end()) continue;  // a ui/ folder before its library: reported below
            library.layer = found->second;
        } else {
            library.layer = static_cast<int>(layers.size());
            layers[base] = library.layer;
        }
        libraries.push_back(library);
    }
    return libraries;
}

// The library a path (relative to the source root) lies in: the one with the longest folder
// that holds it.
const Library* LibraryOf(const std::vector<Library>& libraries, const std::string& path) {
    const Library* best = nullptr;
    for (const Library& library : libraries) {
        const std::string prefix = library.folder + "/";
        if (!path.starts_with(prefix)) continue;
        const bool direct = path.find('/', prefix.size()) == std::string::npos;
        if (!direct) continue;
        if (!best || library.folder.size() > best->folder.size()) best = &library;
    }
    return best;
}

// The unit of a file: its path without the extension, a source of one system ("_posix",
// "_windows") belonging to the header it implements.
std::string UnitOf(const std::string& path, const std::set<std::string>& headers) {
    std::string unit = path.substr(0, path.rfind('.'));
    for (const char* system : {"_posix", "_windows"}) {
        if (unit.ends_with(system)) {
            const std::string base = unit.substr(0, unit.size() - std::string(system).size());
            if (headers.contains(base)) return base;
        }
    }
    return unit;
}

struct Include {
    std::string file;  // relative to the source root
    int line = 0;
    std::string target;  // the included path, rooted
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: include_layers SOURCE_DIR\n");
        return 2;
    }
    const fs::path root = argv[1];
    const std::vector<Library> libraries = ReadLibraries(root / "docs/architecture.md");
    int faults = 0;
    const auto fault = [&](const std::string& where, const std::string& rule) {
        std::printf("%s: %s\n", where.c_str(), rule.c_str());
        ++faults;
    };
    if (libraries.empty()) fault("docs/architecture.md", "the map lists no libraries");

    std::vector<Include> includes;
    std::set<std::string> headers;  // units that have a header
    std::set<std::string> files;
    for (const Library& library : libraries) {
        const fs::path folder = root / library.folder;
        if (!fs::is_directory(folder)) {
            fault("docs/architecture.md", "the map names the folder " + library.folder + "/, which does not exist");
            continue;
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
            const std::string path = library.folder + "/" + entry.path().filename().string();
            files.insert(path);
            if (extension == ".h") headers.insert(path.substr(0, path.size() - 2));
            std::ifstream in(entry.path());
            std::string text;
            for (int number = 1; std::getline(in, text); ++number) {
                const std::size_t at = text.find_first_not_of(" \t");
                if (at == std::string::npos || text.compare(at, 9, "#include ") != 0) continue;
                const std::size_t open = text.find('"', at);
                if (open == std::string::npos) continue;  // a system header
                const std::size_t close = text.find('"', open + 1);
                includes.push_back({path, number, text.substr(open + 1, close - open - 1)});
            }
        }
    }

    // The layers.
    for (const Include& include : includes) {
        const Library* from = LibraryOf(libraries, include.file);
        const Library* to = LibraryOf(libraries, include.target);
        const std::string where = include.file + ":" + std::to_string(include.line);
        if (!to) {
            fault(where, "includes \"" + include.target + "\", which lies in no library of the map");
            continue;
        }
        if (to->layer > from->layer)
            fault(where, "the library " + from->folder + "/ includes " + include.target +
                             " of a higher layer (the map's order: a library uses only those above it)");
        else if (to->ui && !from->ui)
            fault(where, "the Qt-free library " + from->folder + "/ includes " + include.target + " of a Qt library");
    }

    // Cycles of units, found by a depth-first search over the include graph.
    std::map<std::string, std::set<std::string>> graph;
    std::map<std::pair<std::string, std::string>, const Include*> firstInclude;
    for (const Include& include : includes) {
        if (!files.contains(include.target)) continue;
        const std::string from = UnitOf(include.file, headers);
        const std::string to = UnitOf(include.target, headers);
        if (from == to) continue;
        graph[from].insert(to);
        firstInclude.try_emplace({from, to}, &include);
    }
    std::map<std::string, int> state;  // 1: on the path, 2: done
    std::vector<std::string> path;
    std::set<std::set<std::string>> reported;
    const std::function<void(const std::string&)> visit = [&](const std::string& unit) {
        state[unit] = 1;
        path.push_back(unit);
        for (const std::string& next : graph[unit]) {
            if (state[next] == 1) {
                const auto begin = std::find(path.begin(), path.end(), next);
                const std::set<std::string> members(begin, path.end());
                if (!reported.insert(members).second) continue;
                std::string chain;
                for (auto it = begin; it != path.end(); ++it) chain += *it + " -> ";
                const Include* closing = firstInclude[{unit, next}];
                fault(closing->file + ":" + std::to_string(closing->line),
                      "the units include each other: " + chain + next);
            } else if (state[next] == 0) {
                visit(next);
            }
        }
        path.pop_back();
        state[unit] = 2;
    };
    for (const auto& [unit, targets] : graph)
        if (state[unit] == 0) visit(unit);

    if (faults != 0) std::printf("%d include fault(s)\n", faults);
    return faults == 0 ? 0 : 1;
}
