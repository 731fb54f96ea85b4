#pragma once

// The per-grade bonus of each ship module (the ship record sums them over the installed
// modules) and the three formulas that turn hull values, the captain's dexterity and the
// module sums into flight values. A grade other than 1 or 2 counts as grade 0.

float FlightModuleBonus(int grade);
float SteeringModuleBonus(int grade);
float ThrusterBonus(int grade);
float SolarSailBonus(int grade);
int CargoBulkheadBonus(int grade);
int HardwareBayBonus(int grade);
float ShieldCapacitorBonus(int grade);
float EnergyDynamoBonus(int grade);
float WeaponStabilizerBonus(int grade);
float BulletAcceleratorBonus(int grade);
float BeamExtenderBonus(int grade);
// The share of damage each Neutron Plating takes away; the damage factor is the product
// of (1 - value) over the platings.
float NeutronPlatingFactor(int grade);

float ShipEnergyRate(float hullEnergy, float dexterity, float augmentBonus, float dynamoSum);
float ShipTurnSpeed(float hullTurnSpeed, float dexterity, float steeringSum);
float ShipAcceleration(float hullAcceleration, float dexterity, float thrusterSum, bool afterburner, bool boost, bool flag);
