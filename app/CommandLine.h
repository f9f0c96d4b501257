#pragma once

#include <optional>

// Answers --help and --version, printing to standard output, and gives the exit status;
// gives nothing when neither is asked, and the program starts as usual. It runs before the
// QApplication, which would need a display.
std::optional<int> AnswerInformationRequest(int &argc, char **argv);
