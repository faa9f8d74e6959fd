// The two field dialogues of the "Create/Edit View" screen: fields of the
// view's host file added to the view where the user points, and fields
// taken out of it. Both work on current_view_record.
#pragma once

namespace fvx {

// "File Fields" beside "View Fields": ENTER on a file field, then INS in
// front of a view field (the end line appends). -1 after message 98 when
// the record holds no file field list, else 0.
int add_view_fields();

// "View Fields": DEL takes the field out. 0.
int delete_view_fields();

}  // namespace fvx
