#pragma once
// The rotatable 3D model of the array: the spherical bowl between the central hole
// and the rim, every element as a flat disk lying on it, and three labelled axes.
//
// Scene units: the curvature radius R is 1. The bowl's apex sits at the origin, the
// centre of curvature at (0, 0, 1); x and y run across the array, y with the sign of
// the element position file. The scene is redrawn from `wizard` on every paint.
//
// The plane views of the region and quality windows derive from this class: they draw
// exactly this scene with exactly these controls and add their planes on top.

#include <QGLWidget>
#include <QPoint>

#include <array>
#include <vector>

class Scene3D : public QGLWidget {
    Q_OBJECT
public:
    explicit Scene3D(QWidget *parent = nullptr);
    ~Scene3D() override;

    // The camera. Angles in degrees, never wrapped; zTra in scene units.
    GLfloat xRot;
    GLfloat yRot;
    GLfloat zRot;
    GLfloat zTra;
    GLfloat nSca;
    QPoint ptrMousePosition; // last pointer position seen by a press or a drag

    // Camera operations: they change the members only; the event handlers repaint.
    void scale_plus();  // zoom in by 1.1, never past 1.5
    void scale_minus(); // zoom out by 1.1, no lower limit
    void rotate_up();
    void rotate_down();
    void rotate_left();
    void rotate_right();
    void translate_down();
    void translate_up();
    void defaultScene(); // the side view: -90 about x, nothing else

    static constexpr GLfloat kMaxScale = 1.5f;

    // Angular step of the element disks' outline: fewer vertices for larger arrays.
    static float diskStep(int elementCount);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void initializeGL() override;
    void resizeGL(int nWidth, int nHeight) override;
    // Clears, sets the camera and draws the scene; the model-view transform stays in
    // place so that a derived view draws its additions in the same scene.
    void paintGL() override;

    // Before the array is described R is 0 and the scene has no unit: only the axes
    // and their letters are drawn then.
    static bool sceneHasUnit();

    void drawAxis();
    void drawFigure();
    void drawAxisLetters();
};

using Vertex3f = std::array<float, 3>;

// One bowl vertex: the sphere point of azimuth u and polar angle v about `center`,
// with z mirrored.
void CalcShereVertex(float u, float v, const float *center, float radius);
Vertex3f shereVertex(float u, float v, const float *center, float radius);

// The bowl from the hole's edge to the rim, both sides, numU columns by numV rows.
void drwShpere(const float *center, float radius, int numU, int numV);

// One flat disk of centre c, unit normal n and rim radius |v1|, drawn in both windings.
void round(float *n, float *v1, float *c, float dt);

// The outline `round` draws: t = 0, dt, ... below 6.283 (or, reversed, from 6.283 down
// to above 0), accumulated in single precision as the drawing does.
std::vector<Vertex3f> roundOutline(const float *n, const float *v1, const float *c, float dt,
                                   bool reversed);

// The disk of one element in scene units; false when the element has no disk on the
// bowl (its centre at or beyond the sphere's equator, or an element wider than R).
struct ElementDisk {
    float normal[3];
    float rim[3];
    float centre[3];
};
bool elementDisk(double x, double yStored, float R, double r, ElementDisk *disk);
