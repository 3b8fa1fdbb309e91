#pragma once
// The install and activity report: the install report until one has succeeded, else
// once a day the activity report. Both need the API server; without a server host the
// report is not sent and is tried again at the next launch.

class BaseSharedObject;

class MyDB {
public:
    void _install(BaseSharedObject& so);
    [[nodiscard]] bool sentThisRun() const { return sent_; }

private:
    bool sent_ = false;
};
