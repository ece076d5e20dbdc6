// Running raktar-db as the administrator runs it, from engine tests.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace engine::testing {

struct ToolRun {
    int status = 0;
    std::string out, err;
};

class RaktarDb : public EngineTest {
protected:
    // Runs the tool with arguments (shell words) and optional standard input.
    ToolRun tool(const std::string& args, const std::string& input = "", const std::string& shellPrefix = "") {
        // The input goes through a file, and both outputs are captured to files. The prefix joins
        // the same shell command, so a limit it sets applies to the tool.
        std::string in = path("stdin"), out = path("stdout"), err = path("stderr");
        writeFile(in, std::vector<uint8_t>(input.begin(), input.end()));
        std::string cmd = shellPrefix + std::string(RAKTAR_DB_TOOL) + " " + args + " <" + in + " >" + out + " 2>" + err;
        ToolRun r;
        int raw = std::system(cmd.c_str());
        // The status is the exit code, or -1 when the tool did not exit normally, as when a signal
        // ends it.
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        auto text = [](const std::string& p) {
            std::vector<uint8_t> b = readFile(p);
            return std::string(b.begin(), b.end());
        };
        r.out = text(out);
        r.err = text(err);
        return r;
    }
    std::vector<nlohmann::json> lines(const std::string& out) {
        std::vector<nlohmann::json> v;
        size_t start = 0;
        // Only non-empty, newline-terminated lines are parsed, one JSON value each. A last line
        // without a newline is dropped.
        for (size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1)
            if (nl > start) v.push_back(nlohmann::json::parse(out.substr(start, nl - start)));
        return v;
    }
    std::string t() { return path("t.dbf"); }
};

}  // namespace engine::testing
