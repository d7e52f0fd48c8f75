// The steps that follow the reading of a model file: the layout, the radius,
// the scale and the normals.
#pragma once

#include <string>

#include "scene/model_geometry.h"

// scaled: whether to scale at all; aboutOrigin: every vertex is multiplied by
// factor (a preset scale), otherwise vertices are scaled about the first
// pivot (a file's "SC" line). Radius, pivots and points are multiplied by
// factor either way. normalsFile: the file whose "vn" lines give the vertex
// normals ("CN"), or empty to compute them from the faces.
void shapeModel(ModelGeometry& geometry, bool scaled, float factor, bool aboutOrigin,
                const std::string& normalsFile);
