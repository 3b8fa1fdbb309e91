#pragma once
// An object that can be told to let go of everything it holds.

class IFDisposable {
public:
    virtual ~IFDisposable() = default;
    virtual void dispose() = 0;
};
