#pragma once

// Where one ad format of a network manager stands.
enum class AdsViewState { Idle = 0, IsLoading = 1, IsLoaded = 2, IsShowing = 3 };

inline const char* ToString(AdsViewState state) {
  switch (state) {
    case AdsViewState::Idle:
      return "Idle";
    case AdsViewState::IsLoading:
      return "IsLoading";
    case AdsViewState::IsLoaded:
      return "IsLoaded";
    case AdsViewState::IsShowing:
      return "IsShowing";
  }
  return "Idle";
}
