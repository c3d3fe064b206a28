#pragma once
// SharedPicture: a picture as the interpreter holds and hands it on (picture
// variables, the service window's scratch picture, a camera frame), without
// knowing what a picture is made of. Only the display layer makes and reads the
// pictures inside (display/pictures/shared_picture_image.h), so the interpreter
// can start without the graphics libraries. Copies share the one unchangeable
// picture; an empty value stands for no picture.
#include <memory>
#include <utility>

namespace qz {

// Defined by the display layer alone.
struct PictureBody;

class SharedPicture {
 public:
  SharedPicture() = default;
  explicit SharedPicture(std::shared_ptr<const PictureBody> body) : body_(std::move(body)) {}

  bool Empty() const { return !body_; }
  // The picture inside; null when empty.
  const PictureBody* Body() const { return body_.get(); }

 private:
  std::shared_ptr<const PictureBody> body_;
};

}  // namespace qz
