// A COM object of ours that implements one interface (and the interfaces
// it derives from, named in Bases): its reference count, and its
// QueryInterface. It starts with one reference, the maker's.
#pragma once

#include <windows.h>

#include <unknwn.h>

#include <atomic>

template <class TInterface, class... TBases> class TComObject : public TInterface {
public:
  virtual ~TComObject() = default;

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID Id, void** Object) override {
    if (!Object) {
      return E_POINTER;
    }
    if (IsEqualIID(Id, __uuidof(IUnknown)) || IsEqualIID(Id, __uuidof(TInterface)) ||
        (IsEqualIID(Id, __uuidof(TBases)) || ...)) {
      *Object = static_cast<TInterface*>(this);
      this->AddRef();
      return S_OK;
    }
    *Object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++References; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG Left = --References;
    if (Left == 0) {
      delete this;
    }
    return Left;
  }

private:
  std::atomic<ULONG> References = 1;
};
