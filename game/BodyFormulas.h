#pragma once

#include <cstdint>

// Formulas of the bodies of a star system and of sprite facings: planet and star sizes
// from their masses, directions to and from the 128 facing steps of sprites, spin rates,
// the solar intensity and surface coefficient of the environment, and small predicates
// on object kinds, planet types and hull types. They compute in single precision, as the
// sizes and facings the server and other clients see are made that way, so a result at
// a whole-number boundary is the same everywhere. No input makes them fail.

class HasObjectKind;

int PlanetSize(float mass);
float PlanetRadius(float mass);
float StarRadius(float mass, int starColor);
bool IsHeavyStar(float mass);
bool IsLightStar(float mass);

// The facing step 0..127 of the direction (step 0 points up the screen).
int VectorToFacing128(float y, float x);
float VectorToFacingFloat(float y, float x);
float RotationIncrement(float period, float distance, float base, float rate);
void SpinRatesFromBytes(int8_t a, int8_t b, float& first, float& second);

float SolarIntensityFormula(float distance, float brightness, int starColor, float reach);
float SurfaceCoefficient(int planetType, int mode);

// Object kinds 11 (turret) and 12 (surface building); false for a null object.
bool IsTurretOrBuilding(const HasObjectKind* object);
// Bit 29 of an object or owner id: objects carrying it are not hostile to each
// other in open space without U.N. protection.
bool HasTruceIdBit(uint32_t value);
bool IsColonizablePlanetType(int planetType);
bool IsSurfaceCreatureKind(int kind);
// Ownership statuses 2 to 16: a planet held by a team, never hostile.
bool IsTeamOwnership(int value);
// 0 to 14: an index into the fifteen team ownership statuses.
bool IsTeamIndex(int value);
bool IsLargeHullType(int hullType);
