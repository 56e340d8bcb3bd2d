#include "samples/builder/candidate.h"

#include "engine/common/field_file.h"
#include "engine/model/testgen.h"
#include "samples/builder/require.h"

namespace samples {

krv::TestData OpenSample(const TestFile& file, std::string_view testName) {
  constexpr std::string_view kResourcePath = "sample.res";
  file.Write(kResourcePath);
  auto form = Require(krv::GenerateTestForm(kResourcePath, testName, "sample.ins"), "generating");
  return Require(krv::OpenTest(kResourcePath, std::move(form)), "opening the test");
}

void WriteCandidateData(std::string_view path, const std::vector<krv::CandidateField>& fields) {
  auto file = krv::FieldWriter::OpenFieldWriter(path, krv::FieldWriteMode::Create);
  if (!file) throw std::runtime_error(sys::Format("cannot create %s", path));
  file->SetFieldFileKey(Require(krv::LoadCipherKey(krv::KeyRole::CandidateData), "the key"));
  file->WriteFieldRecord({"DemographicData", "1", "01/01/99", "09:00:00"});
  for (const auto& [name, value] : fields) file->WriteFieldRecord({name, "string", "", value});
  file->WriteFieldEndMarker();
  if (!std::move(*file).CloseFieldWriter()) {
    throw std::runtime_error(sys::Format("cannot write %s", path));
  }
}

}  // namespace samples
