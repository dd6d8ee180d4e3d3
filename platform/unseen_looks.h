#pragma once
// Whether any picture is ever made of this process. The balance bot plays thousands of battles
// nobody watches: there, what only changes a picture (a walk cycle's frames, an effect's fade)
// may be left undone. Only what nothing but the drawing reads may be skipped this way; the
// picture is then wrong, so a host that draws never sets it. Off in a fresh process, and put
// back at a harness's teardown.
namespace eng {

void SetLooksUnseen(bool unseen);
bool LooksUnseen();

}  // namespace eng
