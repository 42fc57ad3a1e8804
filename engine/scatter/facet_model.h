/// The physical optics of one rectangular facet over a reflecting ground, for fixed and moving
/// plates.
///
/// Four paths lead from a source by way of the facet to an observer: the wave may arrive directly
/// or off the ground, and leave directly or off the ground. What depends on the source alone is an
/// `Incidence`, what depends on the observer alone a `View`; `facet_field` joins one of each.
#pragma once

#include "engine/antenna/contribution.h"
#include "engine/scatter/plate.h"
#include "engine/scatter/reflection.h"

namespace zevevar {

template <class Real>
Ray<Real> ray_from(const Source& source, const Facet<Real>& facet) {
  return trace_ray(broadcast<BasicVec3<Real>>(source.position), facet.centre, facet.azimuth);
}

/// Whether a ray from a source misses the plate's face. False for a NaN, which must reach the
/// record to be noticed.
template <class Real>
Mask<Real> is_not_facing(const Ray<Real>& from_source) {
  return from_source.normal <= 0.0;
}

/// Each `Phase` here and in `Departure` is half of what the wave gains across the facet.
template <class Real>
struct Incidence {
  IncidentRay<Real> ray;
  FresnelCoefficients<Real> fresnel;
  Phase<Real> along;
  Phase<Real> up;
  Phase<Real> up_from_ground;
  BasicComplex<Real> ground_wave;  ///< The wave off the ground, relative to the direct one.
  BasicSignal<Real> strength;      ///< The direct field, times j, the scale and the area.
};

/// `field` is the source's direct field at the facet's centre.
template <class Real>
Incidence<Real> light_facet(const Facet<Real>& facet, const PlateLight& light, const Source& source,
                            const Ray<Real>& from_source, const BasicSignal<Real>& field) {
  const double k = light.record->wavenumber;
  const IncidentRay<Real> ray = incident_ray(from_source, facet.tilt);
  // The source's image lies lower by this small angle.
  const Real image_angle = 2 * source.position.z / from_source.ground_range;
  const BasicComplex<Real> aperture{0, light.scale * facet.width * facet.height};
  return {.ray = ray,
          .fresnel = fresnel_coefficients(light.medium, ray),
          .along = phase(0.5 * k * facet.width * ray.i_u),
          .up = phase(0.5 * k * facet.height * ray.i_w),
          .up_from_ground = phase(0.5 * k * facet.height * (ray.i_w + image_angle * facet.tilt.re)),
          .ground_wave = -cis(k * image_angle * facet.centre.z),
          .strength = aperture * field};
}

/// The rays from a facet to an observer, which are the same for both arrays.
template <class Real>
struct SightLines {
  Ray<Real> direct;
  Ray<Real> by_ground;  ///< To the observer's ground image.
  Real range_rate;
  Mask<Real> hidden;  ///< The observer is behind a one-sided plate.
};

template <class Real>
SightLines<Real> sight_lines(const Facet<Real>& facet, const BasicFlightPoint<Real>& observer,
                             bool two_sided) {
  const Ray<Real> direct = trace_ray(facet.centre, observer.position, facet.azimuth);
  return {.direct = direct,
          .by_ground = trace_ray(facet.centre, ground_image(observer.position), facet.azimuth),
          .range_rate = range_rate(facet.centre, observer),
          .hidden = two_sided ? Mask<Real>{} : -direct.normal <= 0.0};
}

template <class Real>
struct Departure {
  ScatteredRay<Real> ray;
  Phase<Real> along;
  Phase<Real> up;
  BasicComplex<Real> wave;  ///< e^{jkR}/R
};

template <class Real>
Departure<Real> depart(const Facet<Real>& facet, const Ray<Real>& to_observer, double k) {
  const ScatteredRay<Real> ray = scattered_ray(to_observer, facet.tilt);
  return {.ray = ray,
          .along = phase(0.5 * k * facet.width * ray.o_u),
          .up = phase(0.5 * k * facet.height * ray.o_w),
          .wave = cis(k * to_observer.range) / to_observer.range};
}

template <class Real>
struct View {
  Departure<Real> direct;
  Departure<Real> by_ground;
  Phase<Real> doppler;
};

template <class Real>
View<Real> view_facet(const Facet<Real>& facet, const SightLines<Real>& sight, double k) {
  return {depart(facet, sight.direct, k), depart(facet, sight.by_ground, k),
          doppler_phase(sight.range_rate, k)};
}

/// The field at the observer; zero where `dark`.
template <class Real>
BasicSignal<Real> facet_field(const Facet<Real>& facet, const Incidence<Real>& in,
                              const View<Real>& view, const Mask<Real>& dark) {
  const auto towards = [&](const Departure<Real>& out) {
    const BasicComplex<Real> both_waves =
        sinc(in.up_from_ground - out.up) * in.ground_wave + sinc(in.up - out.up);
    const BasicComplex<Real> polarisation =
        plate_polarisation_factor<Real>(in.fresnel, {facet.tilt, in.ray, out.ray});
    return sinc(in.along - out.along) * both_waves * polarisation * out.wave;
  };
  const BasicComplex<Real> transfer = towards(view.direct) - towards(view.by_ground);
  const auto [csb, sbo] = transfer * in.strength;
  const BasicComplex<Real> nothing{0, 0};
  return {select(dark, nothing, csb), select(dark, nothing, sbo)};
}

}  // namespace zevevar
