#pragma once

// The account screens, as entries of the screen map.
#include "features/account/answer_verification/answer_verification_controller.h"
#include "features/account/image_cropper/image_cropper_controller.h"

#define ACCOUNT_SCREENS \
    {QStringLiteral("AnswerVerificationPageView"), screen<AnswerVerificationPageController>("features/account/answer_verification/AnswerVerificationPageView.qml")}, \
    {QStringLiteral("TnImageCropperPageView"), screen<TnImageCropperPageController>("features/account/image_cropper/TnImageCropperPageView.qml")},
