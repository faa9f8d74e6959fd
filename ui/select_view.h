// "Select View": the user picks a host view for the current transfer
// specification. A Read or Enter view brings its library, file and member
// from the host; through a Library view the user sends or receives a member
// and fills in the library view form.
#pragma once

namespace fvx {

// 0 when current_spec was updated (the menu then calls save_spec); -1 when
// the list was cancelled, the host failed (message 141) or the library view
// form was left without changes. After a host error for a Read or Enter
// view its view_name and view_type stay replaced.
int select_view();

}  // namespace fvx
