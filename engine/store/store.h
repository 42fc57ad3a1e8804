#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>

#include "common/platform/file.h"
#include "common/platform/machine.h"

namespace zevevar {

/// One record for each flight point, in a block of memory or, when none can be had, in a temporary
/// file. Either way the records are written, read and updated in point order.
///
/// A failure of the file is remembered rather than returned. From then on the records are not to be
/// trusted, so ask `failed` before anything comes of them.
template <class Record>
class Store {
 public:
  Store() = default;
  ~Store() { release(); }
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  /// Replaces the store with one that waits for `put`. A store that will be updated needs a second
  /// file, which exists during an update only.
  void create(std::size_t count, const Path& folder, const char* file,
              const char* spare_file = nullptr) {
    release();
    count_ = count;
    next_ = 0;
    block_.reset(static_cast<Record*>(machine::allocate_records(count, sizeof(Record))));
    if (block_) return;
    path_ = folder.child(file);
    if (spare_file != nullptr) spare_path_ = folder.child(spare_file);
    open_output(path_);
  }

  void put(const Record& record) {
    if (block_) {
      block_.get()[next_++] = record;
    } else {
      output_.write_value(record);
      require(!output_.failed(), output_path_);
    }
  }

  /// In place of `put` and `finish`: makes every record zero, as a new block already is.
  void fill_with_zeros() {
    for (std::size_t i = 0; !block_ && !failed() && i < count_; ++i) put({});
    finish();
  }

  void finish() { require(output_.close(), output_path_); }

  void open() {
    next_ = 0;
    if (!block_) require(input_.open(path_, File::Mode::read_binary), &path_);
  }

  Record next() {
    if (block_) return block_.get()[next_++];
    ++next_;
    Record record{};
    require(input_.read_value(record), &path_);
    return record;
  }

  void close() { require(input_.close(), &path_); }

  void begin_update() {
    open();
    if (!block_) open_output(spare_path_);
  }

  /// The record, to be changed in place. Within one update the index never falls.
  Record& update(std::size_t index) {
    if (block_) return block_.get()[index];
    while (next_ <= index && !failed()) {
      if (next_ > 0) put(held_);
      held_ = next();
    }
    return held_;
  }

  void end_update() {
    if (block_) return;
    put(update(count_ - 1));
    close();
    finish();
    if (!failed()) require(remove_file(path_), &path_);
    if (!failed()) require(rename_file(spare_path_, path_), &spare_path_);
  }

  void release() {
    block_.reset();
    input_.close();
    output_.close();
    for (Path* path : {&path_, &spare_path_}) {
      if (!path->text().empty()) remove_file(*path);
      *path = {};
    }
    count_ = 0;
  }

  [[nodiscard]] std::size_t size() const { return count_; }
  [[nodiscard]] bool failed() const { return failed_path_ != nullptr; }
  /// The file that failed first. Only for a store that has failed.
  [[nodiscard]] const Path& failed_path() const { return *failed_path_; }

 private:
  struct Free {
    void operator()(Record* block) const { std::free(block); }
  };

  void open_output(const Path& path) {
    output_path_ = &path;
    require(output_.open(path, File::Mode::write_binary), output_path_);
  }

  void require(bool success, const Path* file) {
    if (!success && !failed()) failed_path_ = file;
  }

  std::size_t count_ = 0;
  std::size_t next_ = 0;
  std::unique_ptr<Record, Free> block_;
  Path path_;
  Path spare_path_;
  File input_;
  File output_;
  Record held_{};  ///< During an update of the file: read, but not yet written back.
  const Path* output_path_ = &path_;
  const Path* failed_path_ = nullptr;
};

}  // namespace zevevar
