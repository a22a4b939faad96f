#pragma once
// A merchant's pin of the meeting-place picker: a point annotation carrying the texts its callout shows. Main thread
// only.

#include "places/ITPointAnnotation.h"

class ITmerchantPointAnnotation : public ITPointAnnotation {};
