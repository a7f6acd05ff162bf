-- The sample club team tournament "01-01-04.mdb": twelve boats.
INSERT INTO "Tournament" ("Boat #", "Boater", "Co-Angler", "Total Weight", "Big Fish", "Fish Weight", "Fish Weighed", "Penalty", "Remarks") VALUES
 ('1', 'Walt Henning', 'Dale O''Brien', '0', '0', '0', '0', '0', 'No fish weighed.'),
 ('2', 'Rusty Calloway', 'José Núñez', '5.39', '3.31', '5.64', '2', '0.25', 'Dead fish: 0.25 lb penalty each.'),
 ('3', 'Mateo Núñez', 'Earl Wimberly', '2.7', '2.7', '2.7', '1', '0', 'None'),
 ('4', 'Tammy Sue Brandt', 'Hank Delacroix', '5.6', '2.97', '5.6', '3', '0', 'None'),
 ('5', 'Buddy Farnsworth', 'Clint Ashby', '10.35', '6.02', '10.35', '3', '0', 'Limit on crankbaits off the main-lake points.'),
 ('6', 'Gordon "Gordy" Pruitt', 'Lonnie Mabry', '9.58', '2.73', '9.58', '4', '0', 'None'),
 ('7', 'Ray Tolliver', 'Jimmy Ledbetter', '9.94', '3.71', '10.19', '3', '0.25', 'Dead fish: 0.25 lb penalty each.'),
 ('8', 'Curtis Oakes', 'Sam Whitlock', '1.7', '1.7', '1.7', '1', '0', 'None'),
 ('9', 'Dwayne Pickett', 'Luis Ortega', '9.28', '4.98', '9.53', '4', '0.25', 'Dead fish: 0.25 lb penalty each.'),
 ('10', 'Travis Boyd', 'Marcus Greer', '6.61', '3.37', '6.61', '2', '0', 'None'),
 ('11', 'Wade Stroud', 'Kenny Laws', '5.62', '5.6', '5.62', '2', '0', 'None'),
 ('12', 'Darrell Hatch', 'None', '12.58', '7.44', '12.58', '4', '0', 'None');
