#pragma once

// Base of every persisted record.
class BaseUserDataModel {
  public:
    virtual ~BaseUserDataModel() = default;
    // Runs on a freshly made record.
    virtual void OnInit() {}
};
