/*
 * Builds transform matrices and applies or inverts them. Vectors are columns on the right, so in A
 * * B the transform B acts first. The builders start from the identity that a default matrix holds
 * and write only the entries that differ, through at(row, col), which hides the storage order. A
 * projection needs MultiplyPoint, because the other two multiply functions ignore the bottom row.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Translate(const Vector3& t) {
  Matrix4x4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Scale(const Vector3& s) {
  Matrix4x4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

Matrix4x4 Matrix4x4::Rotate(const Quaternion& q) {
  Matrix4x4 r;
  // Expects a unit quaternion and does not normalise. For 90 degrees about Y, y and w are both
  // about 0.7071, so at(0, 2) is 1 and +Z turns to +X.
  float x = q.x, y = q.y, z = q.z, w = q.w;
  r.at(0, 0) = 1 - 2 * (y * y + z * z);
  r.at(0, 1) = 2 * (x * y - w * z);
  r.at(0, 2) = 2 * (x * z + w * y);
  r.at(1, 0) = 2 * (x * y + w * z);
  r.at(1, 1) = 1 - 2 * (x * x + z * z);
  r.at(1, 2) = 2 * (y * z - w * x);
  r.at(2, 0) = 2 * (x * z - w * y);
  r.at(2, 1) = 2 * (y * z + w * x);
  r.at(2, 2) = 1 - 2 * (x * x + y * y);
  return r;
}

Matrix4x4 Matrix4x4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  Matrix4x4 r = Rotate(q);
  // Scaling the columns of the rotation equals Translate * Rotate * Scale without two full
  // products. Scale therefore acts along the object's own axes, before rotation.
  for (int row = 0; row < 3; ++row) {
    r.at(row, 0) *= s.x;
    r.at(row, 1) *= s.y;
    r.at(row, 2) *= s.z;
  }
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float n, float f) {
  Matrix4x4 r;
  // The cotangent of half the field of view; 90 degrees gives 1.
  float t = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  // Maps near to -1 and far to 1 after the divide. With n = 1 and f = 3 the entries are 2 and -3:
  // z = 1 gives -1, and z = 3 gives (6 - 3) / 3 = 1.
  r.at(2, 2) = (f + n) / (f - n);
  r.at(2, 3) = -2.0f * f * n / (f - n);
  // Copies z into w for the divide, so the identity's 1 in the corner must be cleared as well.
  r.at(3, 2) = 1.0f;
  r.at(3, 3) = 0.0f;
  return r;
}

Matrix4x4 Matrix4x4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Matrix4x4 r;
  // Each axis maps its range to -1..1, and w stays 1. Opposite planes must differ, or these
  // divisions fail.
  r.at(0, 0) = 2.0f / (rt - l);
  r.at(1, 1) = 2.0f / (t - b);
  r.at(2, 2) = 2.0f / (f - n);
  r.at(0, 3) = -(rt + l) / (rt - l);
  r.at(1, 3) = -(t + b) / (t - b);
  r.at(2, 3) = -(f + n) / (f - n);
  return r;
}

Matrix4x4 Matrix4x4::View(const Vector3& eye, const Quaternion& rotation) {
  // Undoes the eye's own transform: the eye first moves to the origin, then its rotation is
  // reversed.
  return Rotate(Quaternion::Inverse(rotation)) * Translate(-eye);
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k)
        s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(const Vector3& p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
  Vector3 v = MultiplyPoint3x4(p);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // With w at zero there is no finite point, so the undivided value is returned.
  return w != 0.0f ? v / w : v;
}

Vector3 Matrix4x4::MultiplyVector(const Vector3& v) const {
  // Leaves out the translation column, so directions turn and scale but do not shift.
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::transpose() const {
  Matrix4x4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.at(i, j) = at(j, i);
  return r;
}

Matrix4x4 Matrix4x4::inverse() const {
  // Gauss-Jordan on a copy; a singular matrix gives the identity.
  float a[4][8];
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      a[i][j] = at(i, j);
      // The right half starts as the identity and receives every row operation. Once the left half
      // is reduced to the identity, the right half holds the inverse.
      a[i][j + 4] = i == j ? 1.0f : 0.0f;
    }
  for (int c = 0; c < 4; ++c) {
    int pivot = c;
    // Taking the largest entry as pivot limits rounding error and avoids a zero on the diagonal.
    for (int r = c + 1; r < 4; ++r)
      if (std::fabs(a[r][c]) > std::fabs(a[pivot][c])) pivot = r;
    // The limit is absolute, so a valid but tiny scale such as 1e-13 also counts as singular.
    if (std::fabs(a[pivot][c]) < 1e-12f) return identity();
    if (pivot != c)
      for (int j = 0; j < 8; ++j)
        std::swap(a[c][j], a[pivot][j]);
    // Saved first, because the loop overwrites a[c][c]. The factor f below is copied for the same
    // reason.
    float inv = 1.0f / a[c][c];
    for (int j = 0; j < 8; ++j)
      a[c][j] *= inv;
    for (int r = 0; r < 4; ++r) {
      if (r == c) continue;
      float f = a[r][c];
      for (int j = 0; j < 8; ++j)
        a[r][j] -= f * a[c][j];
    }
  }
  Matrix4x4 out;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      out.at(i, j) = a[i][j + 4];
  return out;
}

}  // namespace engine
