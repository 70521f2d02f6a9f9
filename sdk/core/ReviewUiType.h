#pragma once

namespace TavikSdk::Api::Enums {

// Which pages the review prompt shows.
enum class ReviewUiType {
    OnlyReview = 0,
    OnlyFeedback = 1,
    ReviewAndFeedback = 2,
};

}  // namespace TavikSdk::Api::Enums
