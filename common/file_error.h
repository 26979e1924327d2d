#pragma once
// The error state of the file layer, as the standard warnings show it: a file-layer code
// (2 File Not Found, 3 Path Not Found, 4 Too Many Open Files, 5 Access Denied, 32 File Is
// Already Locked, 37 File Not Open, 90 File System Error) and its description.

#include <string>

namespace mibrox {

struct FileError {
    int code = 0;             // 0 = no error
    std::string description;  // standard description of the code (the system's for 90)
    int systemCode = 0;       // for 90: the operating system's own error number
};

}  // namespace mibrox
