/// How a plate's material reflects a horizontally polarised wave.
///
/// The plate's frame: u runs along the lower edge, w up the plate, and the normal n out of its
/// back, so that a wave that lights the face travels along +n.
#pragma once

#include "engine/math/functions.h"
#include "engine/math/ray.h"
#include "engine/scatter/scatterer.h"

namespace zevevar {

/// The direction from a source to a facet, in the plate's frame.
template <class Real>
struct IncidentRay {
  Real i_u;
  Real i_w;
  Real cos_inc;  ///< Along n. It keeps its sign for a plate that is lit from underneath.
  Real sin2_inc;
  /// The unit vector along which the plane of incidence cuts the plate.
  Real e_u;
  Real e_w;
  /// How the electric field divides between the plane of incidence and its perpendicular.
  Real parallel_share;
  Real perpendicular_share;
};

/// `tilt` is the plate's, as its cosine and sine.
template <class Real>
IncidentRay<Real> incident_ray(const Ray<Real>& ray, const BasicComplex<Real>& tilt) {
  const auto& [ct, st] = tilt;
  const Real& inc_rho = ray.rho;
  const Real& inc_dz = ray.dz;
  const Real& inc_along = ray.along;
  const Real& inc_normal = ray.normal;
  const Real i_u = inc_rho * inc_along;
  const Real i_w = inc_rho * st * inc_normal + inc_dz * ct;
  // Unlike 1 - cos^2, this keeps its precision near normal incidence.
  const Real sin2_inc = i_u * i_u + i_w * i_w;
  // At normal incidence every plane through n is a plane of incidence, and all give the same field.
  // The threshold only keeps the squares from underflowing.
  const Mask<Real> head_on = sin2_inc < 1e-200;
  const Real e_u = select(head_on, Real(1), i_u / sqrt(sin2_inc));
  const Real e_w = select(head_on, Real(0), i_w / sqrt(sin2_inc));
  return {.i_u = i_u,
          .i_w = i_w,
          .cos_inc = inc_rho * ct * inc_normal - inc_dz * st,
          .sin2_inc = sin2_inc,
          .e_u = e_u,
          .e_w = e_w,
          .parallel_share = -ct * e_u / inc_rho,
          .perpendicular_share = inc_normal * e_w + st * inc_along * e_u};
}

/// The direction from a facet to an observer or its ground image.
template <class Real>
struct ScatteredRay {
  Real o_u;
  Real o_w;
  Real o_n;
  Real sc_out;  ///< Level and straight out of the plate's face.
  Real sc_dz;   ///< Upwards.
};

template <class Real>
ScatteredRay<Real> scattered_ray(const Ray<Real>& ray, const BasicComplex<Real>& tilt) {
  const auto& [ct, st] = tilt;
  const Real& sc_rho = ray.rho;
  const Real& sc_along = ray.along;
  const Real sc_normal = -ray.normal;
  const Real sc_out = sc_rho * sc_normal;
  return {.o_u = sc_rho * sc_along,
          .o_w = ray.dz * ct - sc_out * st,
          .o_n = -ct * sc_out - st * ray.dz,
          .sc_out = sc_out,
          .sc_dz = ray.dz};
}

template <class Real>
struct FresnelCoefficients {
  BasicComplex<Real> gperp;
  BasicComplex<Real> gpar;
};

/// A material at one frequency.
struct Medium {
  Complex impedance;  ///< Ohms.
  Complex inverse_index_squared;
};

/// `omega` is the angular frequency, radians per second.
inline Medium medium_at(const Material& material, double omega) {
  constexpr double mu0_eps0 = 1.11265005604833e-17;
  const Complex mu_eps = material.mu * Complex{material.eps, -material.sigma / omega};
  return {Complex{material.mu, 0} / principal_root(mu_eps), Complex{mu0_eps0, 0} / mu_eps};
}

template <class Real>
FresnelCoefficients<Real> fresnel_coefficients(const Medium& medium, const IncidentRay<Real>& inc) {
  const Real eta0 = 376.730313461;  // Of free space, ohms.
  const auto eta2 = broadcast<BasicComplex<Real>>(medium.impedance);
  // Snell's law, with a complex angle of transmission.
  const BasicComplex<Real> cos_t = principal_root(
      Real(1) - inc.sin2_inc * broadcast<BasicComplex<Real>>(medium.inverse_index_squared));
  return {.gperp = (inc.cos_inc * eta2 - eta0 * cos_t) / (inc.cos_inc * eta2 + eta0 * cos_t),
          .gpar = (eta0 * inc.cos_inc - eta2 * cos_t) / (eta2 * cos_t + eta0 * inc.cos_inc)};
}

/// One pair of rays at a facet: in from a source, and out to an observer or its ground image.
template <class Real>
struct ScatterGeometry {
  const BasicComplex<Real>& tilt;
  const IncidentRay<Real>& inc;
  const ScatteredRay<Real>& sc;
};

/// The physical-optics currents on the facet, projected on the observer's polarisation. The source
/// must face the plate.
template <class Real>
BasicComplex<Real> plate_polarisation_factor(const FresnelCoefficients<Real>& fresnel,
                                             const ScatterGeometry<Real>& geometry) {
  const auto& [gperp, gpar] = fresnel;
  const auto& [tilt, inc, sc] = geometry;
  const auto& [ct, st] = tilt;

  // The incident and reflected waves together leave the currents n x H and E x n on the plate. Each
  // term is a share of the incident field, times the coupling of one current to the observer:
  //   t1  parallel share, magnetic current         t2  parallel share, electric current
  //   t3  perpendicular share, magnetic current    t4  perpendicular share, electric current
  // Written with the unit vector e, nothing in them cancels as the incidence becomes normal.
  const Real t1 =
      inc.parallel_share * inc.cos_inc *
      (inc.e_u * (ct * sc.o_u * sc.o_u - sc.o_n * sc.sc_out) + inc.e_w * (sc.o_u * sc.sc_dz));
  const Real t2 = -inc.parallel_share * (inc.e_u * sc.sc_out + inc.e_w * (st * sc.o_u));
  const Real t3 = inc.perpendicular_share *
                  (inc.e_u * (sc.o_u * sc.sc_dz) + inc.e_w * (sc.o_w * sc.sc_dz - ct));
  const Real t4 =
      inc.perpendicular_share * inc.cos_inc * (inc.e_w * sc.sc_out - inc.e_u * (st * sc.o_u));
  // (gpar - 1) t1 - (1 + gpar) t2 - (1 + gperp) t3 + (gperp - 1) t4
  return (t1 - t2) * gpar + (t4 - t3) * gperp - (t1 + t2 + t3 + t4);
}

}  // namespace zevevar
