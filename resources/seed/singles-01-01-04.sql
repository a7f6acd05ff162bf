-- The sample club singles tournament "01-01-04.mdb": fifteen anglers.
INSERT INTO "Tournament" ("Angler", "Total Weight", "Big Fish", "Fish Weighed", "Fish Weight", "Penalty", "Remarks") VALUES
 ('Walt Henning', '2.63', '2.63', '1', '2.63', '0', 'Limit on crankbaits off the main-lake points.'),
 ('Dale O''Brien', '0', '0', '0', '0', '0', 'No fish weighed.'),
 ('Rusty Calloway', '7.51', '4.31', '2', '7.51', '0', 'Big fish on a jig in 14 ft.'),
 ('José Núñez', '16.76', '5.37', '5', '16.76', '0', 'None'),
 ('Mateo Núñez', '7.76', '3.97', '4', '7.76', '0', 'None'),
 ('Earl Wimberly', '9.8', '4.95', '3', '10.8', '1', 'Late to check-in: 1 lb penalty.'),
 ('Tammy Sue Brandt', '4.84', '3.66', '2', '4.84', '0', 'None'),
 ('Hank Delacroix', '3.52', '2.19', '2', '3.52', '0', 'Limit on crankbaits off the main-lake points.'),
 ('Buddy Farnsworth', '12.86', '6.66', '5', '12.86', '0', 'None'),
 ('Clint Ashby', '0', '0', '0', '0', '0', 'No fish weighed.'),
 ('Gordon "Gordy" Pruitt', '5.59', '5.62', '2', '6.59', '1', 'Late to check-in: 1 lb penalty.'),
 ('Lonnie Mabry', '3.58', '4.08', '1', '4.08', '0.5', 'Dead fish: 0.25 lb penalty each.'),
 ('Ray Tolliver', '2.46', '2.46', '1', '2.46', '0', 'None'),
 ('Jimmy Ledbetter', '3.14', '3.14', '1', '3.14', '0', 'None'),
 ('Curtis Oakes', '15.83', '6.57', '4', '15.83', '0', 'Big fish on a jig in 14 ft.');
