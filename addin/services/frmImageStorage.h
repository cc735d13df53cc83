#pragma once
// The hidden form whose image control parks the clipboard's pictures while the add-in borrows the
// clipboard. It is never shown; unloading it releases the parked picture.
#include <memory>

#include "platform/ui/form.h"
#include "platform/ui/graphics.h"

class frmImageStorage : public ui::Form {
 public:
  frmImageStorage() : ui::Form("frmImageStorage") {}

  std::shared_ptr<ui::Image> imgStorage = Add<ui::Image>("imgStorage");
};
