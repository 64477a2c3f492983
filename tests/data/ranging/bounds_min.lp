\ Bounded minimisation
Minimize
 cost: 2 a + 3 b - c + d
Subject To
 r1: a + b + c >= 6
 r2: a - b + 2 d >= 2
 r3: b + c + d <= 7
 r4: a + 3 d <= 9
Bounds
 -3 <= a <= 10
 b >= 1
 -inf <= c <= 4
 d free
End
