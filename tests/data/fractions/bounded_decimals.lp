\ bounds of one decimal place that move into the row and the objective
Maximize
 obj: x + y
Subject To
 c1: 0.1 x + 0.2 y <= 1
Bounds
 0.1 <= x <= 3.3
 0.2 <= y <= 4
End
