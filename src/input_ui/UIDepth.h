#pragma once

#include "support/Host.h"

namespace host {

/// Gives a canvas or renderers a sorting order, on top of that of the nearest UIDepth above. It writes the order when
/// it starts and when it is told to, not when a field changes.
class UIDepth final : public Component {
public:
    static constexpr int kBaseDialogOrder = 1000;
    static constexpr int kDialogOrderDelta = 1000;

    /// Of the dialogs that have started and are not yet destroyed, but at least kBaseDialogOrder.
    static int GetMaxDialogOrderLayer();
    /// "(2000,3000,3000)": the order of each dialog, and then the highest.
    static std::string Dump();

    int GetRealOrder() const;

    /// Finds the nearest above it, and applies the order. With `recursion`, so do all those below.
    void UpdateParent(bool recursion);
    void SetParent(const Ref<UIDepth>& above, bool recursion);
    /// Applies nothing.
    void SetParent(const Ref<UIDepth>& above);
    void UpdateParentOrder();
    void ApplyOrder(bool recursion);

    void OnStart() override;
    void OnDestroy() override;

    /// A dialog gets its own when it starts: above every open one, and `extOrder` more.
    int order = 100;
    /// The order goes to a canvas on its object, which is added if need be.
    bool isUI = false;
    bool isDialog = false;
    bool isIncludeChild = false;
    bool isRecieveParent = false;
    int extOrder = 0;
    Ref<UIDepth> parent;

private:
    friend void Describe(Type<UIDepth>&);

    void WriteOrder();

    int m_ParentOrder = 0;
};

} // namespace host
