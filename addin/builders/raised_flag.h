#pragma once
// A dialog's re-entry guard raised for the length of a scope and put back as it was after: setting a
// control from code raises the same events as the person does, and the guard tells them apart.
class RaisedFlag {
 public:
  explicit RaisedFlag(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~RaisedFlag() { flag_ = was_; }
  RaisedFlag(const RaisedFlag&) = delete;
  RaisedFlag& operator=(const RaisedFlag&) = delete;

 private:
  bool& flag_;
  bool was_;
};
