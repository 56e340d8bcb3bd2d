#include "driver/delivery/tdargs.h"

#include "engine/common/options.h"
#include "platform/system/ascii.h"
#include "platform/system/path.h"

namespace krv {
namespace {

constexpr std::string_view kOptionLetters = "ab:c:d:ef:i:l:no:pqr:st:x:";
constexpr size_t kMostWords = 64;

bool OpensQuote(std::string_view word) {
  return word.starts_with('"') || word.starts_with('\'');
}

Status SetOnce(std::string& option, const std::string& value, Message givenTwice) {
  if (!option.empty()) return FailFatally(givenTwice);
  option = value;
  return {};
}

Status ApplyOption(DriverCommandLine& line, int letter, const std::string& value) {
  switch (letter) {
    case 'd': return SetOnce(line.run.candidateFile, value, Message::CandidateDataTwice);
    case 'f': return SetOnce(line.run.resourceFile, value, Message::ResourceFileTwice);
    case 'i': return SetOnce(line.run.instanceFile, value, Message::InstanceTwice);
    case 't': return SetOnce(line.run.testName, value, Message::TestTwice);
    case 'l': line.run.language = value; break;
    case 'p': line.run.reprint = true; break;
    case 'a': line.driver.offerExit = false; break;
    case 'b': line.driver.feedback = sys::LeadingInteger(value) != 0; break;
    case 'c': line.driver.commentMinutes = sys::LeadingInteger(value); break;
    case 'n': line.driver.keepWorkFiles = true; break;
    case 'o': line.driver.capMinutes = sys::LeadingInteger(value); break;
    case 's': line.driver.printReport = false; break;
    case 'x': line.driver.extraMinutes = sys::LeadingInteger(value); break;
    case 'e':
    case 'q':
    case 'r': break;
    default: return FailFatally(Message::BadCommandLine);
  }
  return {};
}

}  // namespace

std::vector<std::string> SplitCommandLine(const std::vector<std::string>& arguments) {
  std::vector<std::string> words{sys::ProgramFile()};
  for (size_t next = 0; next < arguments.size() && words.size() < kMostWords;) {
    std::string word = arguments[next++];
    if (OpensQuote(word)) {
      const char quote = word.front();
      word.erase(0, 1);
      while (word.find(quote) == word.npos && next < arguments.size()) {
        word += ' ' + arguments[next++];
      }
      word = word.substr(0, word.find(quote));
    }
    words.push_back(std::move(word));
  }
  return words;
}

Result<DriverCommandLine> ParseOptions(std::vector<std::string> words) {
  DriverCommandLine line;
  OptionScanner scanner(std::move(words), kOptionLetters);
  for (int letter = scanner.ScanOption(); letter != OptionScanner::kEnd;
       letter = scanner.ScanOption()) {
    TRY(ApplyOption(line, letter, scanner.OptionArgument()));
  }
  if (line.run.resourceFile.empty()) return FailFatally(Message::NoResourceFile);
  return line;
}

}  // namespace krv
