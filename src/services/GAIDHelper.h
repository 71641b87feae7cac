#pragma once

#include "support/Host.h"

namespace host {

class GAIDHelper : public Component {
public:
    /// Reads the advertising id on a worker and answers once on the main thread: all zeros where the player has limited
    /// tracking, and empty where there is none.
    static void FetchGAID(Callback<void(std::string)> callback);

private:
    friend void Describe(Type<GAIDHelper>&);
};

} // namespace host
