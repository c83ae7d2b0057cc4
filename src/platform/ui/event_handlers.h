// Handler interfaces for UI events. A component implements the ones it wants; the event
// system finds them on the hit object or, for most events, on its nearest parent that has one.
//   class Knob : public Component, public IDragHandler { void OnDrag(PointerEventData& e) override; };
#pragma once
#include "platform/ui/event_data.h"

namespace nk {

#define NK_UI_HANDLER(Name, Method, Data)     \
  class Name {                                \
   public:                                    \
    virtual ~Name() = default;                \
    virtual void Method(Data& eventData) = 0; \
  };

NK_UI_HANDLER(IPointerEnterHandler, OnPointerEnter, PointerEventData)
NK_UI_HANDLER(IPointerExitHandler, OnPointerExit, PointerEventData)
NK_UI_HANDLER(IPointerDownHandler, OnPointerDown, PointerEventData)
NK_UI_HANDLER(IPointerUpHandler, OnPointerUp, PointerEventData)
NK_UI_HANDLER(IPointerClickHandler, OnPointerClick, PointerEventData)
NK_UI_HANDLER(IInitializePotentialDragHandler, OnInitializePotentialDrag, PointerEventData)
NK_UI_HANDLER(IBeginDragHandler, OnBeginDrag, PointerEventData)
NK_UI_HANDLER(IDragHandler, OnDrag, PointerEventData)
NK_UI_HANDLER(IEndDragHandler, OnEndDrag, PointerEventData)
NK_UI_HANDLER(IDropHandler, OnDrop, PointerEventData)
NK_UI_HANDLER(IScrollHandler, OnScroll, PointerEventData)
NK_UI_HANDLER(ISelectHandler, OnSelect, BaseEventData)
NK_UI_HANDLER(IDeselectHandler, OnDeselect, BaseEventData)
NK_UI_HANDLER(IMoveHandler, OnMove, AxisEventData)
NK_UI_HANDLER(ISubmitHandler, OnSubmit, BaseEventData)
NK_UI_HANDLER(ICancelHandler, OnCancel, BaseEventData)

#undef NK_UI_HANDLER

}  // namespace nk
