/*
 * Keeps the candidate's comments in a temporary object store during the run and turns them into
 * one file of field records at the end. SaveCommentText names the store on first use and replaces
 * a comment by way of a draft copy; ReadCommentText looks one up again. CollectComments writes out
 * those with text and then removes the store. The path in the run is the shared state: empty means
 * that no store has been named, and a named store may not exist on disk yet.
 */
#include "driver/shell/comment_store.h"

#include <algorithm>
#include <vector>

#include "engine/common/alert.h"
#include "engine/common/field_file.h"
#include "engine/run/tdrlog.h"
#include "platform/system/bytes.h"
#include "platform/system/directory.h"
#include "platform/system/format.h"
#include "platform/system/path.h"
#include "platform/system/random.h"
#include "platform/system/scope_exit.h"

namespace krv {
namespace {

// By context. Each is also the directory of its comments in the store.
constexpr std::string_view kContextNames[] = {
    "Item", "Feedback0", "Feedback1", "Exhibit", "Introduction", "Summary", "SectionScores",
};
constexpr std::string_view kStorePattern = "cmt%05d.tmp";
constexpr std::string_view kCommentFilePattern = "qmb%05d.cmt";
constexpr std::string_view kDraftExtension = ".new";
constexpr std::string_view kCommentFileVersion = "1";
constexpr int kMostNamesTried = 50;
constexpr size_t kItemNameWidth = 32;

// The context is only a view, so it must point to text that lasts, as the entries of kContextNames
// do.
struct Comment {
  std::string_view context;
  std::string objectName;
  std::string itemName;
  std::string text;
};

std::string_view ContextName(CommentContext context) {
  // The enumerator's value is the index, so the table has to keep the order of CommentContext.
  return kContextNames[static_cast<int>(context)];
}

// The copy of the store in which a comment is changed.
std::string DraftPath(const Run& run) {
  // The store "cmt00042.tmp" has the draft "cmt00042.new".
  return std::string(sys::StemOf(run.commentStorePath)).append(kDraftExtension);
}

// Tells a comment that was never saved, which is normal, from a store that cannot be read.
bool IsMissing(ErrorCode error) {
  return error == StoreError::NotFound || error == StoreError::NoSuchDirectory;
}

// No byte of a double-byte character is one of these.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

Result<Comment> ReadComment(ObjectStore& store, std::string_view context, std::string_view name) {
  ObjectHandle object = TRY(store.OpenObject(context, name));
  const std::string bytes = TRY(object.ReadRest());
  sys::ByteReader reader(bytes);
  // The layout that WriteComment produces: a 16-bit text length, the item name in 32 bytes, the
  // text and a zero byte. A text of 5 bytes makes 2 + 32 + 5 + 1 = 40.
  const size_t length = reader.U16();
  const std::string_view itemName = reader.Bytes(kItemNameWidth);
  const std::string_view text = reader.Bytes(length);
  reader.Skip(1);
  // One check after all the reads covers each of them, the closing zero included.
  if (!reader.ok()) return Fail(StoreError::ShortRead);
  // The padding is cut off at the first zero; a name that fills all 32 bytes has none and is kept
  // whole.
  return Comment{context, std::string(name), std::string(itemName.substr(0, itemName.find('\0'))),
                 std::string(text)};
}

Result<Comment> ReadStoredComment(const Run& run, std::string_view context, std::string_view name) {
  const auto store = TRY(ObjectStore::OpenObjectStore(run.commentStorePath));
  return ReadComment(*store, context, name);
}

Result<std::vector<Comment>> ReadCommentsWithText(const Run& run) {
  const auto store = TRY(ObjectStore::OpenObjectStore(run.commentStorePath));
  std::vector<Comment> comments;
  for (const std::string_view context : kContextNames) {
    for (const ObjectStat& object : TRY(store->StatObject(context, "*"))) {
      Comment comment = TRY(ReadComment(*store, context, object.objectName));
      // A comment that the candidate cleared is still an object in the store, with empty text, and
      // is left out here.
      if (!comment.text.empty()) comments.push_back(std::move(comment));
    }
  }
  return comments;
}

Status WriteComment(std::string_view storePath, const Comment& comment) {
  const auto store =
      TRY(ObjectStore::OpenObjectStore(storePath, sys::OpenMode::Update, sys::Share::DenyAll));
  // On a first save the object is not there yet. That error is expected, so the error stack is put
  // back before the object is added.
  const ErrorStackMark mark;
  Result<ObjectHandle> object = store->OpenObject(comment.context, comment.objectName);
  if (!object && IsMissing(object.error())) {
    mark.Restore();
    object = store->AddObject(comment.context, comment.objectName);
  }
  if (!object) return PassOn(object.error());

  sys::ByteWriter writer;
  // The length field holds 16 bits; SaveCommentText has already cut the text to kLongestComment.
  writer.U16(static_cast<uint16_t>(comment.text.size()))
      .Padded(comment.itemName, kItemNameWidth)
      .Bytes(comment.text)
      .U8(0);
  TRY(object->WriteObject(writer.data()));
  TRY(object->CloseObject());
  // The result of closing is passed on, so that a failure at this point stops ReplaceComment
  // before the draft is copied over the store.
  return store->CloseObjectStore();
}

Status CopyWholeFile(std::string_view from, std::string_view to) {
  const auto bytes = sys::ReadFile(from);
  if (!bytes || !sys::ReplaceFile(to, *bytes)) return Fail(StoreError::Io);
  return {};
}

// A store is changed in place and in several writes, so the change is made in a copy, which then
// takes the store's place in one step.
Status ReplaceComment(const Run& run, const Comment& comment) {
  const std::string draft = DraftPath(run);
  // Runs on each way out, whether the change succeeded or not.
  const sys::ScopeExit removeDraft([&] { (void)sys::RemoveFile(draft); });
  if (HasStoredComments(run)) {
    TRY(CopyWholeFile(run.commentStorePath, draft));
  } else if (!sys::ReplaceFile(draft, "")) {
    return Fail(StoreError::Io);
  }
  // If this fails the store has not been touched, and the earlier comments remain.
  TRY(WriteComment(draft, comment));
  return CopyWholeFile(draft, run.commentStorePath);
}

std::string OpeningRecords(const Run& run) {
  using std::to_string;
  const auto field = [&](std::string_view name) {
    // A field the candidate does not have becomes an empty one, so those after it keep their
    // positions in the record.
    return run.CandidateFieldText(name).value_or("");
  };
  const TestData& test = run.test;
  const DateTimeText now = FormatDateTime(sys::Now());
  // 0 stands for a test without an active character set.
  const int characterSet =
      test.text.TestCharsetActive ? static_cast<int>(test.text.TestCharacterSet) : 0;
  return EncodeFieldRecord({"CommentFile", kCommentFileVersion, now.date, now.time}) +
         EncodeFieldRecord(
             {"Candidate", field("ssn"), field("firstnam"), field("initial"), field("lastname")}) +
         EncodeFieldRecord(
             {"Test", field("subsc"), field("series"), run.options.language,
              sys::StemOf(test.instance.resourcePath),
              test.settings.title.empty() ? test.instance.testName : test.settings.title,
              to_string(test.instance.resourceVersion), to_string(test.settings.version),
              to_string(characterSet)}) +
         EncodeFieldRecord({"Registration", field("invoice"), field("location")});
}

Status WriteComments(const Run& run, const std::vector<Comment>& comments) {
  // The whole file is built in memory and written in one call, with the end marker after the last
  // comment.
  std::string contents = OpeningRecords(run);
  for (const Comment& comment : comments) {
    contents += EncodeFieldRecord(
        {"Comment", comment.context, comment.objectName, comment.itemName, comment.text});
  }
  contents += kFieldEndMarker;
  const auto name = MakeFreeFileName(kCommentFilePattern);
  if (!name || !sys::ReplaceFile(*name, contents)) {
    return FailFatally(Message::CommentFileFailed, name.value_or(""));
  }
  return {};
}

}  // namespace

// Tries up to 50 random names and gives nothing if all are taken; the number 7 makes
// "cmt00007.tmp". It only looks for a free name and creates no file, so the name stays free until
// the caller writes to it.
std::optional<std::string> MakeFreeFileName(std::string_view pattern) {
  for (int tried = 0; tried < kMostNamesTried; ++tried) {
    std::string name = sys::Format(pattern, sys::Random() % sys::kRandomMax);
    if (!sys::GetFileInfo(name)) return name;
  }
  return std::nullopt;
}

// Only settles the name; the file appears with the first saved comment. Later calls keep the name,
// since another one would lose sight of the comments already stored.
Status CreateCommentTempFile(Run& run) {
  if (!run.commentStorePath.empty()) return {};
  const auto name = MakeFreeFileName(kStorePattern);
  if (!name) return FailFatally(Message::CommentStoreFailed);
  run.commentStorePath = *name;
  return {};
}

bool HasStoredComments(const Run& run) {
  if (run.commentStorePath.empty()) return false;
  const auto file = sys::GetFileInfo(run.commentStorePath);
  // A store that was named but not written, or is empty, counts as having no comments, which
  // spares the callers from opening it.
  return file && file->size > 0;
}

Result<std::string> ReadCommentText(const Run& run, CommentContext context,
                                    std::string_view objectName) {
  if (!HasStoredComments(run)) return std::string();
  const ErrorStackMark mark;
  const Result<Comment> comment = ReadStoredComment(run, ContextName(context), objectName);
  if (comment) return comment->text;
  // Only an absent comment reads as empty text. Any other error is fatal, as empty text would look
  // to the candidate like a lost comment.
  if (!IsMissing(comment.error())) return FailFatally(Message::CommentStoreFailed);
  mark.Restore();
  return std::string();
}

Status SaveCommentText(Run& run, CommentContext context, std::string_view objectName,
                       std::string_view text) {
  TRY(CreateCommentTempFile(run));
  Comment comment{.context = ContextName(context), .objectName = std::string(objectName)};
  // Relies on the order of the contexts: those up to Exhibit are made at an item and carry its
  // name, while the introduction, summary and section scores do not.
  if (context <= CommentContext::Exhibit && run.CurrentItem()) {
    comment.itemName = run.CurrentItem()->name;
  }
  // Blank text is saved as an empty comment rather than skipped, so that it replaces what was
  // there before.
  if (!IsBlank(text)) comment.text = run.test.text.rules.Prefix(text, kLongestComment);
  if (!ReplaceComment(run, comment)) return FailFatally(Message::CommentStoreFailed);
  return {};
}

Status CollectComments(Run& run) {
  if (run.commentStorePath.empty()) return {};
  if (HasStoredComments(run)) {
    const auto comments = ReadCommentsWithText(run);
    if (!comments) return FailFatally(Message::CommentStoreFailed);
    // No file is written when all the comments are empty. A failure returns from here, before the
    // store is removed, so the comments are still on disk.
    if (!comments->empty()) TRY(WriteComments(run, *comments));
  }
  (void)sys::RemoveFile(run.commentStorePath);
  (void)sys::RemoveFile(DraftPath(run));  // a crash may have left it
  return {};
}

}  // namespace krv
