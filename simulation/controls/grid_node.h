// What the list-view grid asks of the things that it lists.
#pragma once

#include <string>
#include <string_view>

namespace halvorn {

class GridNode {
 public:
  virtual ~GridNode() = default;

  virtual int GetChildCount() const = 0;
  virtual GridNode* GetChild(int index) const = 0;

  virtual std::string GetName() const = 0;
  virtual void SetName(std::string_view name) = 0;
  virtual bool ShowInList() const = 0;
  virtual bool CanRename() const = 0;
  // Only files are filtered by the grid's mask.
  virtual bool IsFile() const = 0;
  virtual std::string GetLargeBitmapName() const = 0;
  virtual std::string GetTreeBitmapName() const = 0;
  virtual std::string GetFieldText(int field) const = 0;

  // The columns in which its children are detailed.
  virtual int GetColumnCount() const = 0;
  virtual std::string GetColumnCaption(int column) const = 0;
  virtual int GetColumnField(int column) const = 0;
};

}  // namespace halvorn
