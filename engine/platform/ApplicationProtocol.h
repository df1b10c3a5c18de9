// The application-delegate interface through which the game takes control at start-up.
#pragma once

#include <string>

namespace engine {

class ApplicationProtocol {
public:
    virtual ~ApplicationProtocol() = default;
    // Sets up the window, design area, frame interval and first scene; false ends the run.
    virtual bool onLaunched() = 0;
    virtual void onEnterBackground() = 0;
    virtual void onEnterForeground() = 0;
    virtual void setFrameInterval(double seconds) = 0;
    virtual int localeLanguage() = 0;
    virtual std::string localeLanguageCode() = 0;
    virtual int platformId() = 0;
};

}  // namespace engine
